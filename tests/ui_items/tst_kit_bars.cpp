// The search and filter bars: layouts by bar number, the symbols of their buttons, which sheet a
// tap opens, the hints, and the search rules of the lists with a search field.
#include "l10n/app_localizations.h"
#include "model/crew_details_model.h"
#include "model/general_documents_object.h"
#include "model/general_order_object.h"
#include "model/person_object.h"
#include "state/all_cells.h"
#include "toolkit/app_host.h"
#include "toolkit/popup.h"
#include "ui_items/bars/app_bar_assistant.h"
#include "ui_items/bars/search_rules.h"
#include "ui_items/basics/my_button.h"
#include "ui_items/dispatch/my_modal.h"
#include "ui_items/services/feature_services.h"

#include "../utils/stdout_capture.h"

#include <QLabel>
#include <QLineEdit>
#include <QtTest>

using namespace tw;

namespace {

template <typename Row>
state::RowList<Row> rows(std::initializer_list<std::function<void(Row&)>> fills) {
    auto list = state::newList<std::shared_ptr<Row>>();
    for (const auto& fill : fills) {
        auto row = std::make_shared<Row>();
        fill(*row);
        list->push_back(row);
    }
    return list;
}

}  // namespace

class TestKitBars : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { LanguageState::instance().setLocale(QLocale(QLocale::Portuguese)); }
    void cleanup() { kit::featureServices() = {}; }

    void layouts_data() {
        QTest::addColumn<int>("bar");
        QTest::addColumn<int>("screen");
        QTest::addColumn<bool>("search");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("stateButton");
        QTest::addColumn<bool>("filter");
        QTest::addColumn<bool>("add");
        QTest::newRow("1 search") << 1 << 0 << true << QString() << false << false << false;
        QTest::newRow("2 types and filter")
            << 2 << 3 << false << QStringLiteral("Tipos de documentos") << false << true << false;
        QTest::newRow("3 with three states")
            << 3 << 6 << false << QStringLiteral("Tipos de documentos") << true << true << false;
        QTest::newRow("4 with visibility")
            << 4 << 7 << false << QStringLiteral("Tipos de documentos") << true << true << false;
        QTest::newRow("5 holders: three states") << 5 << 4 << true << QString() << true << false << false;
        QTest::newRow("5 requests: filter") << 5 << 5 << true << QString() << false << true << false;
        QTest::newRow("6 crews") << 6 << 2 << true << QString() << false << false << true;
        QTest::newRow("7 communications")
            << 7 << 12 << false << QStringLiteral("Comunicações") << false << true << false;
    }
    void layouts() {
        QFETCH(int, bar);
        QFETCH(int, screen);
        QFETCH(bool, search);
        QFETCH(QString, title);
        QFETCH(bool, stateButton);
        QFETCH(bool, filter);
        QFETCH(bool, add);
        state::Store store;
        kit::AppBarAssistant assistant({.barNumber = bar,
                                        .filterButtonCell = &cells::filterShipDocumentsDetails,
                                        .onFilterButton = [] {},
                                        .screenNumber = screen},
                                       store);
        QVERIFY(!assistant.isEmptyBar());
        QCOMPARE(bool(assistant.searchField()), search);
        QCOMPARE(assistant.title() ? assistant.title()->text() : QString(), title);
        QCOMPARE(bool(assistant.stateButton()), stateButton);
        QCOMPARE(bool(assistant.filterButton()), filter);
        QCOMPARE(bool(assistant.addButton()), add);
        if (bar == 7) QVERIFY(!assistant.filterButton()->isEnabled());  // no action yet
    }

    void otherBarNumbersAreEmpty_data() {
        QTest::addColumn<int>("bar");
        QTest::newRow("0") << 0;
        QTest::newRow("8") << 8;
    }
    void otherBarNumbersAreEmpty() {
        QFETCH(int, bar);
        state::Store store;
        kit::AppBarAssistant assistant({.barNumber = bar}, store);
        QVERIFY(assistant.isEmptyBar());
        QVERIFY(assistant.isHidden());
        QCOMPARE(assistant.sizeHint(), QSize(0, 0));
    }

    void stateSymbols_data() {
        QTest::addColumn<int>("bar");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("icon");
        QTest::newRow("3: all") << 3 << 0 << int(kit::Icon::Document);
        QTest::newRow("3: own") << 3 << 1 << int(kit::Icon::HeartOutline);
        QTest::newRow("3: third parties") << 3 << 2 << int(kit::Icon::Group);
        QTest::newRow("3: any other value") << 3 << 7 << int(kit::Icon::Group);
        QTest::newRow("4: shown") << 4 << 0 << int(kit::Icon::Eye);
        QTest::newRow("4: hidden") << 4 << 1 << int(kit::Icon::EyeOff);
        QTest::newRow("5: all holders") << 5 << 0 << int(kit::Icon::Briefcase);
        QTest::newRow("5: entities") << 5 << 1 << int(kit::Icon::Building);
        QTest::newRow("5: persons") << 5 << 2 << int(kit::Icon::Group);
    }
    void stateSymbols() {
        QFETCH(int, bar);
        QFETCH(int, value);
        QFETCH(int, icon);
        QCOMPARE(int(kit::stateButtonSymbol(bar, value)), icon);
    }

    void stateButtonFollowsItsCell() {
        state::Store store;
        int presses = 0;
        kit::AppBarAssistant assistant({.barNumber = 5,
                                        .filterButtonCell = &cells::filterOtherDocumentsButton,
                                        .onFilterButton = [&] { ++presses; },
                                        .screenNumber = 4},
                                       store);
        QCOMPARE(assistant.stateButton()->fields().icon, kit::Icon::Briefcase);
        store.set(cells::filterOtherDocumentsButton, 1);
        QCOMPARE(assistant.stateButton()->fields().icon, kit::Icon::Building);
        QCOMPARE(assistant.stateButton()->accessibleName(), kit::iconName(kit::Icon::Building));
        assistant.stateButton()->click();
        QCOMPARE(presses, 1);
    }

    void filterSheets_data() {
        QTest::addColumn<int>("bar");
        QTest::addColumn<int>("screen");
        QTest::addColumn<int>("sheet");
        QTest::newRow("2 own documents") << 2 << 3 << 1;
        QTest::newRow("2 import") << 2 << 7 << 2;
        QTest::newRow("2 expired") << 2 << 10 << 3;
        QTest::newRow("2 crew: nothing") << 2 << 2 << -1;
        QTest::newRow("3 ship") << 3 << 6 << 1;
        QTest::newRow("3 own: nothing") << 3 << 3 << -1;
        QTest::newRow("4 any") << 4 << 3 << 2;
        QTest::newRow("5 requests") << 5 << 5 << 4;
        QTest::newRow("5 other: nothing") << 5 << 9 << -1;
    }
    void filterSheets() {
        QFETCH(int, bar);
        QFETCH(int, screen);
        QFETCH(int, sheet);
        const std::optional<kit::Sheet> found = kit::filterSheetFor(bar, screen);
        QCOMPARE(found ? int(*found) : -1, sheet);
    }

    void tapsOpenSheets() {
        ui::AppHost host;
        host.resize(360, 690);
        state::Store store;
        auto* assistant = new kit::AppBarAssistant({.barNumber = 2, .screenNumber = 8}, store);
        host.navigator()->push(assistant, ui::Transition::None);
        host.show();
        test::StdoutCapture console;
        QTest::mouseClick(assistant->title(), Qt::LeftButton);
        QCOMPARE(console.lines(), (QStringList{QStringLiteral("value of text"), QStringLiteral("case 8")}));
        auto* types = qobject_cast<kit::MyModal*>(host.topPopup()->content());
        QCOMPARE(types->fields().sheetNumber, kit::Sheet::DocumentTypes);
        QCOMPARE(types->fields().cells.cell13, &cells::listItemsCheckedDocumentTypesFilterDocumentsToUpdate);
        host.topPopup()->dismiss();
        assistant->filterButton()->click();
        auto* filter = qobject_cast<kit::MyModal*>(host.topPopup()->content());
        QCOMPARE(filter->fields().sheetNumber, kit::Sheet::SynchronisationFilter);
        QCOMPARE(filter->fields().cells.cell9, &cells::pickedDateOfUpdateFilterModalDocumentsToUpdate);
    }

    void titleOfUnservedScreenOpensNothing() {
        ui::AppHost host;
        state::Store store;
        auto* assistant = new kit::AppBarAssistant({.barNumber = 2, .screenNumber = 6}, store);
        host.navigator()->push(assistant, ui::Transition::None);
        test::StdoutCapture console;
        assistant->tapTitle();
        assistant->tapFilter();
        QCOMPARE(console.lines(), QStringList{QStringLiteral("value of text")});
        QCOMPARE(host.popupCount(), 0);
    }

    void addButtonOpensTheCrewEditorThenLoads() {
        ui::AppHost host;
        state::Store store;
        QStringList calls;
        kit::featureServices().sheets[kit::Sheet::Crew] = [&](const kit::MyModalFields&, QWidget*, state::Store&) {
            calls << QStringLiteral("sheet");
            return new QLabel;
        };
        kit::featureServices().setCrewDocumentsAddCrewModalState = [&](state::Store&, const QString& mode) {
            calls << mode;
        };
        kit::featureServices().getMaritimesBD = [&](state::Store&) -> QCoro::Task<> {
            calls << QString::fromLatin1("load");
            co_return;
        };
        auto* assistant = new kit::AppBarAssistant({.barNumber = 6, .screenNumber = 2}, store);
        host.navigator()->push(assistant, ui::Transition::None);
        assistant->addButton()->click();
        QCOMPARE(calls, (QStringList{QStringLiteral("sheet"), QStringLiteral("create"), QStringLiteral("load")}));
        QVERIFY(!host.topPopup()->dismissible());
    }

    void hints_data() {
        QTest::addColumn<int>("bar");
        QTest::addColumn<int>("screen");
        QTest::addColumn<int>("layer");
        QTest::addColumn<QString>("hint");
        QTest::newRow("1 ships") << 1 << 0 << 0 << QStringLiteral("Identificação do navio");
        QTest::newRow("1 members of a crew") << 1 << 0 << 1 << QStringLiteral("Nome / NIF");
        QTest::newRow("5 requests") << 5 << 5 << 0 << QStringLiteral("Número do pedido");
        QTest::newRow("5 holders") << 5 << 4 << 0 << QStringLiteral("NIF");
        QTest::newRow("6 crews") << 6 << 2 << 0 << QStringLiteral("Navio/Tripulação");
    }
    void hints() {
        QFETCH(int, bar);
        QFETCH(int, screen);
        QFETCH(int, layer);
        QFETCH(QString, hint);
        state::Store store;
        kit::AppBarAssistant assistant({.barNumber = bar, .screenNumber = screen}, store);
        store.set(cells::appLayer, layer);  // bar 1 follows the layer while it shows
        QCOMPARE(assistant.searchField()->placeholderText(), hint);
    }

    // A bar already on screen takes the new language at once: its title, or its hint.
    void aLanguageChangeRetranslatesTheBar_data() {
        QTest::addColumn<int>("bar");
        QTest::addColumn<int>("screen");
        QTest::addColumn<QString>("english");
        QTest::newRow("1 ships") << 1 << 0 << QStringLiteral("Ship ID");
        QTest::newRow("2 types") << 2 << 3 << QStringLiteral("Types of documents");
        QTest::newRow("3 types") << 3 << 6 << QStringLiteral("Types of documents");
        QTest::newRow("5 requests") << 5 << 5 << QStringLiteral("Request number");
        QTest::newRow("6 crews") << 6 << 2 << QStringLiteral("Ship/Crew");
        QTest::newRow("7 communications") << 7 << 12 << QStringLiteral("Communications");
    }
    void aLanguageChangeRetranslatesTheBar() {
        QFETCH(int, bar);
        QFETCH(int, screen);
        QFETCH(QString, english);
        state::Store store;
        kit::AppBarAssistant assistant({.barNumber = bar, .screenNumber = screen}, store);
        auto shown = [&] {
            return assistant.searchField() ? assistant.searchField()->placeholderText() : assistant.title()->text();
        };
        const QString portuguese = shown();
        LanguageState::instance().setLocale(QLocale(QLocale::English));
        QCOMPARE(shown(), english);
        if (assistant.searchField()) QCOMPARE(assistant.searchField()->accessibleName(), english);
        LanguageState::instance().setLocale(QLocale(QLocale::Portuguese));
        QCOMPARE(shown(), portuguese);
    }

    void searchFieldHandsOnEveryChange() {
        state::Store store;
        QStringList searched;
        kit::AppBarAssistant assistant({.barNumber = 1, .onSearch = [&](const QString& t) { searched << t; }}, store);
        QTest::keyClicks(assistant.searchField(), QStringLiteral("pt"));
        QTest::keyClick(assistant.searchField(), Qt::Key_Backspace);
        QCOMPARE(searched, (QStringList{QStringLiteral("p"), QStringLiteral("pt"), QStringLiteral("p")}));
    }

    void searchRules() {
        const auto ships =
            rows<GeneralDocumentsObject>({[](auto& r) { r.docMatriculaNavio = QStringLiteral("PT-Lis-1"); },
                                          [](auto& r) { r.docMatriculaNavio = QStringLiteral("ES-Vig-2"); }});
        QCOMPARE(kit::searchShips(ships, QStringLiteral("lis"))->size(), size_t(1));
        QVERIFY(kit::searchShips(ships, QString()) == ships);  // empty text: every row
        QCOMPARE(kit::searchShips(ships, QStringLiteral("zz"))->size(), size_t(0));

        const auto members = rows<PersonObject>({[](auto& r) {
                                                     r.name = QStringLiteral("Ana Silva");
                                                     r.nif = QStringLiteral("123");
                                                 },
                                                 [](auto& r) {
                                                     r.name = QStringLiteral("Rui");
                                                     r.nif = QStringLiteral("456");
                                                 }});
        QCOMPARE(kit::searchCrewMembers(members, QStringLiteral("SILVA"))->at(0)->name, QStringLiteral("Ana Silva"));
        QCOMPARE(kit::searchCrewMembers(members, QStringLiteral("45"))->at(0)->name, QStringLiteral("Rui"));

        const auto crews = rows<CrewDetailsModel>({[](auto& r) {
                                                       r.nomeNavio = QStringLiteral("Gaivota");
                                                       r.nomeTripulacao = QStringLiteral("A");
                                                   },
                                                   [](auto& r) {
                                                       r.nomeNavio = QStringLiteral("Mar");
                                                       r.nomeTripulacao = QStringLiteral("Pesca B");
                                                   }});
        QCOMPARE(kit::searchCrews(crews, QStringLiteral("gai"))->size(), size_t(1));
        QCOMPARE(kit::searchCrews(crews, QStringLiteral("pesca"))->at(0), crews->at(1));

        const auto requests = rows<GeneralOrderObject>({[](auto& r) { r.pedidoNum = QStringLiteral("REQ-001"); }});
        QCOMPARE(kit::searchRequests(requests, QStringLiteral("req-0"))->size(), size_t(1));

        const auto holders = rows<GeneralDocumentsObject>({[](auto& r) { r.titNifNipc = QStringLiteral("500100200"); },
                                                           [](auto& r) { r.titNifNipc = QStringLiteral("PT999"); }});
        QCOMPARE(kit::searchHolders(holders, QStringLiteral("1002"))->size(), size_t(1));
        // The holder's NIF is compared as stored: an upper-case NIF does not match its lower-case text.
        QCOMPARE(kit::searchHolders(holders, QStringLiteral("PT9"))->size(), size_t(0));

        test::StdoutCapture console;
        kit::searchShips(ships, QStringLiteral("es"));
        QCOMPARE(console.lines(), QStringList{QStringLiteral("Sugestoes: [ES-Vig-2]")});
    }
};

QTEST_MAIN(TestKitBars)
#include "tst_kit_bars.moc"
