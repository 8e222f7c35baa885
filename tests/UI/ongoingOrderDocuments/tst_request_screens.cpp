// The Requests tab, one request's details and the request filter sheet with its pickers, used
// through the accessibility interface against a real database file and the keyring.
#include "../../view_model/ongoingOrderDocuments/request_seed.h"
#include "UI/ongoingOrderDocuments/ongoing_order_inquiry.h"
#include "UI/ongoingOrderDocuments/ongoing_order_inquiry_details.h"
#include "UI/ongoingOrderDocuments/request_filter_sheet.h"
#include "accessible_finder.h"
#include "l10n/app_localizations.h"
#include "open_on_host.h"
#include "secure_storage/secure_storage_plugin.h"
#include "signed_in_database.h"
#include "state/all_cells.h"
#include "style/general_style.h"
#include "toolkit/app_host.h"
#include "toolkit/navigator.h"
#include "toolkit/popup.h"
#include "tw/method_channel.h"
#include "tw_channels.h"
#include "ui_items/basics/icon_button.h"
#include "ui_items/dispatch/my_modal.h"
#include "ui_items/form/my_text_form_field.h"
#include "ui_items/rows/document_item.h"
#include "ui_items/rows/document_type_widget.h"
#include "ui_items/sheets/checklist_sheet.h"

#include <QAccessible>
#include <QLineEdit>
#include <QtTest>

using namespace tw;
using namespace tw::requests;

namespace {

// Searches the tree depth-first in pre-order and returns the first match. A hidden node is never
// matched, but its children are still searched. NoRole accepts any role.
QAccessibleInterface* findNamed(QAccessibleInterface* root, const QString& name, QAccessible::Role role) {
    if (!root) return nullptr;
    const bool shown = !root->state().invisible;
    if (shown && root->text(QAccessible::Name) == name && (role == QAccessible::NoRole || root->role() == role))
        return root;
    for (int i = 0; i < root->childCount(); ++i)
        if (auto* found = findNamed(root->child(i), name, role)) return found;
    return nullptr;
}

QAccessibleInterface* findIn(QWidget* widget, const QString& name, QAccessible::Role role = QAccessible::NoRole) {
    // A null widget gives nullptr, so lookups chained on a failed cast simply find nothing.
    return widget ? findNamed(QAccessible::queryAccessibleInterface(widget), name, role) : nullptr;
}

// Runs the named control's action as a screen reader would; false when there is none.
bool act(QWidget* root, const QString& name, QAccessible::Role role, const QString& action) {
    // Returns false when there is no such control, it has no action interface, or it does not list
    // the action; the tests use !press to assert that a control is absent or inert.
    auto* target = findIn(root, name, role);
    if (!target || !target->actionInterface() || !target->actionInterface()->actionNames().contains(action))
        return false;
    target->actionInterface()->doAction(action);
    return true;
}

bool press(QWidget* root, const QString& name, QAccessible::Role role = QAccessible::Button) {
    return act(root, name, role, QAccessibleActionInterface::pressAction());
}

// The first text of each row, in display order, which is what the tests compare against.
QStringList rowTitles(const OngoingOrderInquiry& list) {
    QStringList titles;
    for (const kit::DocumentItemFields& row : list.rows()) titles << row.firstText;
    return titles;
}

}  // namespace

// Each test gets a freshly seeded, signed-in database, an empty record of launched links, and a
// new store and host from init. URL launches are answered on the channel instead of opening
// anything.
class TestRequestScreens : public QObject {
    Q_OBJECT
    std::unique_ptr<test::AttachedEngine> engine_;
    // The channel handler appends each requested url to launched_ and reports success, so the link
    // tests can compare exactly what was asked to open.
    std::unique_ptr<MethodChannel> launcher_;
    QStringList launched_;
    std::unique_ptr<state::Store> store_;
    std::unique_ptr<ui::AppHost> host_;

    OngoingOrderInquiry* openList() { return test::openOnHost<OngoingOrderInquiry>(*host_, *store_); }

    // What the top popup shows; sheets opened by number lie inside the kit's dispatcher.
    QWidget* onTop() const {
        // With no popup this returns nullptr; content wrapped in a MyModal is unwrapped so callers
        // can cast to the sheet's own type.
        QWidget* content = host_->topPopup() ? host_->topPopup()->content() : nullptr;
        if (auto* modal = qobject_cast<kit::MyModal*>(content)) content = modal->content();
        return content;
    }

    // The content of the top popup once it is of that type (presses are delivered like clicks).
    template <typename Content>
    Content* topContent() {
        Content* found = nullptr;
        // Polls for up to 5 seconds, because popups appear after their press is delivered; found
        // is set inside the predicate and nullptr is returned on timeout.
        const bool shown = QTest::qWaitFor([&] { return (found = qobject_cast<Content*>(onTop())) != nullptr; }, 5000);
        return shown ? found : nullptr;
    }

private Q_SLOTS:
    void initTestCase() {
        // The engine must outlive the channel built on its messenger, which is why cleanupTestCase
        // resets launcher_ first.
        engine_ = test::signedInDatabase();
        QVERIFY(engine_);
        // The URL-launching component's end of the channel records what it is asked to open.
        launcher_ = std::make_unique<MethodChannel>(engine_->messenger(), QString(channels::kUrlLauncher));
        launcher_->setMethodCallHandler([this](const MethodCall& call, std::shared_ptr<MethodResult> result) {
            launched_ << call.argument(QStringLiteral("url")).toString();
            result->success(true);
        });
        // The Portuguese locale makes the screens' texts match the Portuguese strings the tests
        // look for.
        LanguageState::instance().setLocale(QLocale(QLocale::Portuguese));
    }
    void init() {
        // The standard requests are reseeded before each test; tests that need other data seed
        // again on top of this.
        test::signIn();
        test::seedRequests(test::standardRequests());
        launched_.clear();
        store_ = std::make_unique<state::Store>();
        host_ = std::make_unique<ui::AppHost>();
        host_->resize(400, 760);
        host_->show();
    }
    void cleanup() {
        host_.reset();
        store_.reset();
    }
    void cleanupTestCase() {
        launcher_.reset();
        engine_.reset();
    }

    void withoutRequestsOnlyTheEmptyTextShows() {
        test::seedRequests({});
        auto* list = openList();
        QVERIFY(list);
        QVERIFY(findIn(list, QStringLiteral("Não há pedidos para mostrar")));
        // Neither the search bar nor its filter button can be reached.
        QVERIFY(!findIn(list, QStringLiteral("Número do pedido")));
        QVERIFY(!press(list, QStringLiteral("filter")));
        QVERIFY(!findIn(list, QStringLiteral("Pedidos em curso")));
    }

    void rowsShowTheUsersRequestsAndTheSearchFindsNumbers() {
        auto* list = openList();
        QVERIFY(list);
        // Four titles in display order; the last differs from the first only in case and is a
        // separate row.
        const QStringList all{"Licença de pesca", "Vistoria", "Cédula marítima", "licença de pesca"};
        QCOMPARE(rowTitles(*list), all);
        QVERIFY(findIn(list, QStringLiteral("Pedidos em curso")));
        const kit::DocumentItemFields first = list->rows().front();
        // The shown date is reformatted as dd-MM-yyyy, and the state text is shown in lower case.
        QCOMPARE(first.secondText, QStringLiteral("10-03-2025"));
        QCOMPARE(first.stateText, QStringLiteral("em análise"));
        auto* field = findIn(list, QStringLiteral("Número do pedido"), QAccessible::EditableText);
        QVERIFY(field);
        auto* edit = qobject_cast<QLineEdit*>(field->object());
        QVERIFY(edit);
        // The typed text is lower case while a seeded number such as P-2025-002 is upper case, so
        // number matching ignores case; three of the four rows match.
        QTest::keyClicks(edit, QStringLiteral("p-2025"));
        QCOMPARE(rowTitles(*list), (QStringList{"Licença de pesca", "Vistoria", "licença de pesca"}));
        // Never on the type, category or state.
        edit->clear();
        // This matches the Vistoria title but no number, so the list empties and the no-records
        // text replaces it.
        QTest::keyClicks(edit, QStringLiteral("vistoria"));
        QVERIFY(list->rows().isEmpty());
        QVERIFY(findIn(list, QStringLiteral("Não foram encontrados registos para este critério de pesquisa")));
        edit->clear();
        QCOMPARE(rowTitles(*list), all);
    }

    void thousandsOfRequestsMakeNoWidgetPerRow() {
        QList<test::SeedRequest> many;
        // 3000 requests with numbers P-0 to P-2999, all sharing one category, state and date.
        for (int i = 0; i < 3000; ++i)
            many.append({QStringLiteral("P-%1").arg(i), QStringLiteral("Licenciamento"),
                         QStringLiteral("Pedido %1").arg(i), QStringLiteral("Em Análise"),
                         QStringLiteral("2025-03-10T08:00:00")});
        test::seedRequests(many);
        auto* list = openList();
        QVERIFY(list);
        const auto rows = list->rows();
        QCOMPARE(int(rows.size()), 3000);
        QCOMPARE(rows.front().firstText, QStringLiteral("Pedido 0"));
        QCOMPARE(rows.back().firstText, QStringLiteral("Pedido 2999"));
        // The widgets are the screen's own, however many rows there are.
        QVERIFY2(list->findChildren<QWidget*>().size() < 200,
                 qPrintable(QString::number(list->findChildren<QWidget*>().size())));
        // The row is still reachable by accessible name without a widget of its own, and it opens
        // the matching request, P-1.
        QVERIFY(test::pressNamed(list, QStringLiteral("Pedido 1")));
        QTRY_VERIFY(qobject_cast<OngoingOrderInquiryDetails*>(host_->navigator()->top()));
        QCOMPARE(qobject_cast<OngoingOrderInquiryDetails*>(host_->navigator()->top())->request().pedidoNum,
                 QStringLiteral("P-1"));
    }

    void aRowOpensItsDetailsAndHidesTheTabBar() {
        auto* list = openList();
        QVERIFY(list);
        QVERIFY(test::pressNamed(list, QStringLiteral("Vistoria")));
        QTRY_VERIFY(qobject_cast<OngoingOrderInquiryDetails*>(host_->navigator()->top()));
        auto* details = qobject_cast<OngoingOrderInquiryDetails*>(host_->navigator()->top());
        QCOMPARE(details->request().pedidoNum, QStringLiteral("P-2025-002"));
        // Opening details hides the bottom bar and sets both layer cells to 1.
        QVERIFY(store_->read(cells::isBottNavHidden));
        QCOMPARE(store_->read(cells::appLayer), 1);
        QCOMPARE(store_->read(cells::appLayerOngoingOrderDocuments), 1);
        // Dates are shown as dd-MM-yyyy | HH:mm, and state values are shown in lower case, e.g.
        // "concluído".
        const QStringList texts = details->shownTexts();
        for (const char* shown :
             {"ESTADO", "concluído", "ULTIMA ATUALIZAÇÃO", "12-03-2025 | 09:05", "CATEGORIA", "Licenciamento", "TIPO",
              "Vistoria", "MAIS INFORMAÇÕES", "PEDIDO #", "P-2025-002", "SUBMISSÃO", "09-03-2025 | 23:59"})
            QVERIFY2(texts.contains(QString::fromUtf8(shown)), shown);
    }

    void unreadableDatesShowNotAvailable() {
        // The details page is built directly from the request in the store cell, with no list
        // involved.
        auto request = std::make_shared<GeneralOrderObject>();
        request->pedidoDataUltimaAtual = QStringLiteral("ontem");
        request->pedidoEstado = QStringLiteral("ABERTO");
        store_->set(cells::genericRefOrderObject, request);
        OngoingOrderInquiryDetails details(*store_);
        // The last-update text cannot be parsed, so both the date part and the time part show N/A;
        // "ABERTO" is shown lower-cased.
        QVERIFY(details.shownTexts().contains(QStringLiteral("N/A | N/A")));
        QVERIFY(details.shownTexts().contains(QStringLiteral("aberto")));
        // A newer record shows once the flag is negated.
        auto newer = std::make_shared<GeneralOrderObject>(*request);
        newer->pedidoCategoria = QStringLiteral("Nova categoria");
        store_->set(cells::genericRefOrderObject, newer);
        QVERIFY(!details.shownTexts().contains(QStringLiteral("Nova categoria")));
        store_->toggle(cells::refreshFlagOngoingOrderInquiryDetails);
        QVERIFY(details.shownTexts().contains(QStringLiteral("Nova categoria")));
    }

    void theLinkOpensOnlyWebPages_data() {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QStringList>("opened");
        // Only http and https links with a host are opened; the http row shows that surrounding
        // spaces are trimmed, and every other row expects nothing to be launched.
        QTest::newRow("https") << "https://quaynet.example/pedidos/7?x=1"
                               << QStringList{"https://quaynet.example/pedidos/7?x=1"};
        QTest::newRow("http") << " http://quaynet.example/p " << QStringList{"http://quaynet.example/p"};
        QTest::newRow("empty") << "" << QStringList{};
        QTest::newRow("local file") << "file:///etc/passwd" << QStringList{};
        QTest::newRow("mail") << "mailto:someone@example.com" << QStringList{};
        QTest::newRow("script") << "javascript:alert(1)" << QStringList{};
        QTest::newRow("no host") << "https:///pedidos" << QStringList{};
    }
    void theLinkOpensOnlyWebPages() {
        QFETCH(QString, link);
        QFETCH(QStringList, opened);
        auto request = std::make_shared<GeneralOrderObject>();
        request->pedidoLink = link;
        store_->set(cells::genericRefOrderObject, request);
        auto* details = new OngoingOrderInquiryDetails(*store_);
        host_->navigator()->push(details, ui::Transition::None);
        const QStringList before = details->shownTexts();
        QVERIFY(press(details, QStringLiteral("MAIS INFORMAÇÕES"), QAccessible::Link));
        // With nothing expected, QTRY_COMPARE would pass at once, so the test first waits 200 ms
        // to let a late launch be recorded.
        if (opened.isEmpty()) QTest::qWait(200);
        QTRY_COMPARE(launched_, opened);
        // Pressing the link neither navigates away nor changes what the page shows.
        QCOMPARE(host_->navigator()->top(), details);
        QCOMPARE(details->shownTexts(), before);
    }

    void theLinkIsDrawnBlue() {
        auto request = std::make_shared<GeneralOrderObject>();
        request->pedidoLink = QStringLiteral("https://quaynet.example/");
        store_->set(cells::genericRefOrderObject, request);
        auto* details = new OngoingOrderInquiryDetails(*store_);
        host_->navigator()->push(details, ui::Transition::None);
        auto* link = findIn(details, QStringLiteral("MAIS INFORMAÇÕES"), QAccessible::Link);
        QVERIFY(link);
        // The link widget is grabbed and its pixels of exactly primaryBlue are counted; more than
        // half the image width counts as drawn blue.
        const QImage drawn = qobject_cast<QWidget*>(link->object())->grab().toImage();
        int blue = 0;
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x)
                if (drawn.pixelColor(x, y) == style::primaryBlue) ++blue;
        QVERIFY2(blue > drawn.width() / 2, "the link's words and underline are primary blue");
    }

    void theFilterSheetNarrowsAndCleans() {
        auto* list = openList();
        QVERIFY(list);
        QVERIFY(press(list, QStringLiteral("filter")));
        auto* sheet = topContent<RequestFilterSheet>();
        QVERIFY(sheet);
        // The type field waits for a category.
        QVERIFY(!press(sheet, QStringLiteral("Tipo")));
        QCOMPARE(sheet->categoryField()->editor()->placeholderText(), QStringLiteral("Selecionar uma categoria"));

        QVERIFY(press(sheet, QStringLiteral("Categoria")));
        auto* categories = topContent<kit::ChecklistSheet>();
        QVERIFY(categories);
        // The picker's foot bar, with its APLICAR button, stays hidden until a box is checked.
        QVERIFY(categories->footBar()->isHidden());
        QVERIFY(act(categories, QStringLiteral("Licenciamento"), QAccessible::CheckBox,
                    QAccessibleActionInterface::toggleAction()));
        QTRY_VERIFY(!categories->footBar()->isHidden());
        QVERIFY(press(categories, QStringLiteral("APLICAR")));
        // Applying in the picker closes it, leaving the filter sheet on top with the choice shown
        // in its field.
        QTRY_COMPARE(onTop(), sheet);
        QTRY_COMPARE(sheet->categoryField()->editor()->placeholderText(), QStringLiteral("Licenciamento"));

        QVERIFY(press(sheet, QStringLiteral("Tipo")));
        auto* types = topContent<kit::ChecklistSheet>();
        QVERIFY(types);
        // The type picker lists every type, not only the category's.
        QVERIFY(findIn(types, QStringLiteral("Cédula marítima"), QAccessible::CheckBox));
        QVERIFY(
            act(types, QStringLiteral("Vistoria"), QAccessible::CheckBox, QAccessibleActionInterface::toggleAction()));
        QTRY_VERIFY(!types->footBar()->isHidden());
        QVERIFY(press(types, QStringLiteral("APLICAR")));
        QTRY_COMPARE(onTop(), sheet);
        QTRY_COMPARE(sheet->typeField()->editor()->placeholderText(), QStringLiteral("Vistoria"));

        // Choosing alone changes nothing shown; Apply does.
        QCOMPARE(rowTitles(*list).size(), 4);
        QVERIFY(press(sheet, QStringLiteral("APLICAR")));
        QTRY_VERIFY(!host_->topPopup());
        QCOMPARE(rowTitles(*list), QStringList{"Vistoria"});

        // Clean ends the choices, shows all requests and closes; the search keeps its text.
        auto* edit = qobject_cast<QLineEdit*>(findIn(list, QStringLiteral("Número do pedido"))->object());
        // The search text "zzz" matches no request, yet after LIMPAR all four rows show, so
        // clearing the filter shows every request regardless of the search.
        edit->setText(QStringLiteral("zzz"));
        QVERIFY(press(list, QStringLiteral("filter")));
        sheet = topContent<RequestFilterSheet>();
        QVERIFY(sheet);
        // Reopening the sheet shows the type chosen before.
        QCOMPARE(sheet->typeField()->editor()->placeholderText(), QStringLiteral("Vistoria"));
        QVERIFY(press(sheet, QStringLiteral("LIMPAR")));
        QTRY_VERIFY(!host_->topPopup());
        QCOMPARE(rowTitles(*list).size(), 4);
        QCOMPARE(edit->text(), QStringLiteral("zzz"));
        // LIMPAR also empties the category and checked-type cells.
        QVERIFY(store_->read(cells::selectedOrderCategory).isEmpty());
        QVERIFY(store_->read(cells::listItemsCheckedOrderTypesFilterOnGoingOrderInquiry)->empty());
    }

    void applyWithNothingChosenShowsNoRecords() {
        auto* list = openList();
        QVERIFY(list);
        QVERIFY(press(list, QStringLiteral("filter")));
        auto* sheet = topContent<RequestFilterSheet>();
        QVERIFY(sheet);
        // Applying with nothing chosen hides every row, unlike LIMPAR, which shows them all.
        QVERIFY(press(sheet, QStringLiteral("APLICAR")));
        QTRY_VERIFY(!host_->topPopup());
        QVERIFY(list->rows().isEmpty());
        QVERIFY(findIn(list, QStringLiteral("Não foram encontrados registos para este critério de pesquisa")));
    }

    void pickersSearchAndTheirBackArrowClearsTheirChoices() {
        auto* list = openList();
        QVERIFY(list);
        QVERIFY(press(list, QStringLiteral("filter")));
        auto* sheet = topContent<RequestFilterSheet>();
        QVERIFY(press(sheet, QStringLiteral("Estado")));
        auto* states = topContent<kit::ChecklistSheet>();
        QVERIFY(states);
        // Three states are checked, two differing only in case; the field shows the first one plus
        // the count of the others, "+2".
        for (const char* state : {"Concluído", "Em Análise", "em análise"})
            QVERIFY(act(states, QString::fromUtf8(state), QAccessible::CheckBox,
                        QAccessibleActionInterface::toggleAction()));
        QTRY_COMPARE(sheet->stateField()->editor()->placeholderText(), QStringLiteral("Concluído, +2"));
        QVERIFY(press(states, QStringLiteral("search")));
        QTRY_VERIFY(states->searchField()->isVisible());
        // "ANÁL" in upper case leaves the two "análise" rows, so the picker search ignores case.
        QTest::keyClicks(states->searchField(), QStringLiteral("ANÁL"));
        QTRY_COMPARE(states->rows()->findChildren<kit::DocumentTypeWidget*>().size(), 2);
        // Closing the search restores all three rows, and the back arrow then clears the checks,
        // resetting both the field's prompt and the cell.
        QVERIFY(press(states, QStringLiteral("close")));
        QTRY_COMPARE(states->rows()->findChildren<kit::DocumentTypeWidget*>().size(), 3);
        QVERIFY(press(states, QStringLiteral("back")));
        QTRY_COMPARE(onTop(), sheet);
        QTRY_COMPARE(sheet->stateField()->editor()->placeholderText(), QStringLiteral("Selecionar um estado"));
        QVERIFY(store_->read(cells::listItemsCheckedStatesFilterOnGoingOrderInquiry)->empty());
    }

    void theDateFieldOpensAPickerAndShowsTheDay() {
        auto* list = openList();
        QVERIFY(list);
        QVERIFY(press(list, QStringLiteral("filter")));
        auto* sheet = topContent<RequestFilterSheet>();
        QVERIFY(sheet);
        QCOMPARE(sheet->dateField()->editor()->placeholderText(), QStringLiteral("dd/mm/yyyy"));
        // pickDate sets the day without going through the picker's widgets; the field shows it as
        // dd/MM/yyyy and the cell holds midnight of that day.
        sheet->pickDate(QDate(2025, 3, 10));
        QTRY_COMPARE(sheet->dateField()->editor()->placeholderText(), QStringLiteral("10/03/2025"));
        QCOMPARE(store_->read(cells::pickedDateFilterModalOnGoingOrderInquiry),
                 QDateTime(QDate(2025, 3, 10), QTime(0, 0)));
        QVERIFY(press(sheet, QStringLiteral("APLICAR")));
        QTRY_VERIFY(!host_->topPopup());
        // Vistoria, submitted on 09-03-2025 at 23:59, is the only row dropped by the 10/03/2025
        // filter.
        QCOMPARE(rowTitles(*list), (QStringList{"Licença de pesca", "Cédula marítima", "licença de pesca"}));
    }
};

QTEST_MAIN(TestRequestScreens)
#include "tst_request_screens.moc"
