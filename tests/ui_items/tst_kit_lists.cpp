// The kit's list rules on real cells: the four-valued choices, the list filter sheet's "Aplicar"
// and "Limpar", the ticks of the rows and the header, and the tab bar that follows them.
#include "screen_list_model.h"

#include "state/all_cells.h"
#include "ui_items/filter/list_filter.h"
#include "ui_items/lists/list_rules.h"
#include "ui_items/lists/my_header_list.h"
#include "ui_items/rows/document_item.h"

#include "l10n/app_localizations.h"

#include <QAccessible>
#include <QtTest>

#include "../utils/stdout_capture.h"
#include "kit_test_rows.h"

using namespace tw;
using kit_test::document;
using kit_test::Row;
using kit_test::types;

namespace {}  // namespace

class TestKitLists : public QObject {
    Q_OBJECT

    std::unique_ptr<state::Store> store;
    state::RowList<GeneralDocumentsObject> full;

    // A ship's documents (screen 6): loaded as the list's loader does, one list in both cells.
    void load() {
        full = state::newList<Row>();
        *full = {document("A", false, "VALIDO", 0, 1, "2024-03-10T00:00:00"),
                 document("B", true, "VALIDO", 1, 0, "2024-03-09T23:59:59"),
                 document("C", false, "INVALIDO", 0, 0, "2024-03-11T08:00:00"),
                 document("D", true, "INVALIDO", 0, 1, "2024-01-01T00:00:00")};
        store->set(cells::listShipDocumentsDetails, full);
        store->set(cells::tempListShipDocumentsDetails, full);
    }

private Q_SLOTS:
    void initTestCase() {
        LanguageState::instance().setLocale(QLocale(QLocale::Portuguese));
        kit::listViewModels().shipDocuments = [] { return std::make_unique<test::ScreenListModel>(6); };
        kit::listViewModels().maritimeDocuments = [] { return std::make_unique<test::ScreenListModel>(3); };
    }
    void init() {
        store = std::make_unique<state::Store>();
        load();
    }

    void toggleRule_data() {
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("expected");
        const QString a = kit::choice::kValid, b = kit::choice::kInvalid, both = kit::choice::kBoth;
        QTest::newRow("empty + A") << QString() << a << a;
        QTest::newRow("A + A") << a << a << QString();
        QTest::newRow("B + A") << b << a << both;
        QTest::newRow("Ambos + A") << both << a << b;
        QTest::newRow("empty + B") << QString() << b << b;
        QTest::newRow("B + B") << b << b << QString();
        QTest::newRow("A + B") << a << b << both;
        QTest::newRow("Ambos + B") << both << b << a;
        QTest::newRow("reset") << both << QString() << QString();
        QTest::newRow("other option") << a << QStringLiteral("Partilhado") << QString();
    }
    void toggleRule() {
        QFETCH(QString, current);
        QFETCH(QString, option);
        QFETCH(QString, expected);
        QCOMPARE(kit::toggledChoice(current, option, kit::choice::kValid, kit::choice::kInvalid), expected);
    }

    void applyFilter_data() {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("mine");
        QTest::addColumn<QString>("third");
        QTest::addColumn<QDate>("issuedAfter");
        QTest::addColumn<QString>("ownership");
        QTest::addColumn<QStringList>("expected");
        const QDate none;
        QTest::newRow("nothing chosen: own first") << ""
                                                   << ""
                                                   << "" << none << "" << QStringList{"B", "D", "A", "C"};
        QTest::newRow("Ambos is no restriction") << "Ambos"
                                                 << "Ambos"
                                                 << "Ambos" << none << "" << QStringList{"B", "D", "A", "C"};
        QTest::newRow("valid only") << "Válido"
                                    << ""
                                    << "" << none << "" << QStringList{"B", "A"};
        QTest::newRow("invalid only") << "Inválido"
                                      << ""
                                      << "" << none << "" << QStringList{"D", "C"};
        QTest::newRow("shared own, all third") << ""
                                               << "Partilhado"
                                               << "" << none << "" << QStringList{"B", "A", "C"};
        QTest::newRow("not shared own") << ""
                                        << "Não partilhado"
                                        << "" << none << "" << QStringList{"D", "A", "C"};
        QTest::newRow("third denied") << ""
                                      << ""
                                      << "Interdito" << none << "" << QStringList{"B", "D", "C"};
        QTest::newRow("issue day kept, day before dropped") << ""
                                                            << ""
                                                            << "" << QDate(2024, 3, 10) << "" << QStringList{"A", "C"};
        QTest::newRow("ownership matches the type") << ""
                                                    << ""
                                                    << "" << none << "c" << QStringList{"C"};
        QTest::newRow("no valid row") << "Válido"
                                      << "Não partilhado"
                                      << "Interdito" << none << "" << QStringList{};
    }
    void applyFilter() {
        QFETCH(QString, status);
        QFETCH(QString, mine);
        QFETCH(QString, third);
        QFETCH(QDate, issuedAfter);
        QFETCH(QString, ownership);
        QFETCH(QStringList, expected);
        store->set(cells::documentStateFilterModalShipDocumentsDetails, status);
        store->set(cells::myDocumentsFilterModalShipDocumentsDetails, mine);
        store->set(cells::thirdPartyDocumentsFilterModalShipDocumentsDetails, third);
        if (issuedAfter.isValid())
            store->set(cells::pickedDateFilterModalShipDocumentsDetails,
                       state::OptionalDate(QDateTime(issuedAfter, QTime(0, 0))));
        store->set(cells::searchFieldInputShipDocumentsDetails, ownership);
        kit::applyListFilter(*store, 6);
        QCOMPARE(types(store->read(cells::tempListShipDocumentsDetails)), expected);
        // The rows are the very records of the full list.
        for (const auto& row : *store->read(cells::tempListShipDocumentsDetails)) QVERIFY(kit::holds(full, row));
    }

    void clearFilterShowsRowsByThreeState_data() {
        QTest::addColumn<int>("threeState");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("all") << 0 << QStringList{"A", "B", "C", "D"};
        QTest::newRow("own") << 1 << QStringList{"B", "D"};
        QTest::newRow("third parties") << 2 << QStringList{"A", "C"};
    }
    void clearFilterShowsRowsByThreeState() {
        QFETCH(int, threeState);
        QFETCH(QStringList, expected);
        store->set(cells::filterShipDocumentsDetails, threeState);
        store->set(cells::documentStateFilterModalShipDocumentsDetails, kit::choice::kValid);
        store->set(cells::pickedDateFilterModalShipDocumentsDetails, state::OptionalDate(QDateTime::currentDateTime()));
        store->read(cells::searchFieldInputControllerShipDocumentsDetails)->setText(QStringLiteral("abc"));
        store->read(cells::listItemsCheckedShipDocumentsDetails)->push_back(full->at(0));
        kit::applyListFilter(*store, 6);
        kit::clearListFilter(*store, 6);
        QCOMPARE(types(store->read(cells::tempListShipDocumentsDetails)), expected);
        QVERIFY(store->read(cells::documentStateFilterModalShipDocumentsDetails).isEmpty());
        QVERIFY(!store->read(cells::pickedDateFilterModalShipDocumentsDetails));
        QVERIFY(store->read(cells::searchFieldInputControllerShipDocumentsDetails)->text().isEmpty());
        QVERIFY(store->read(cells::listItemsCheckedShipDocumentsDetails)->empty());
    }

    void filterOnOtherScreenDoesNothing() {
        const auto shown = store->read(cells::tempListShipDocumentsDetails);
        kit::applyListFilter(*store, 7);
        kit::clearListFilter(*store, 12);
        QCOMPARE(store->read(cells::tempListShipDocumentsDetails), shown);
    }

    // Ticks of the rows: identity, no duplicates, and the tab bar that hides and shows.
    void ticksFollowIdentityAndTabBar() {
        auto tick = [&](int position) {
            kit::tickDocumentRow(*store, {.position = position, .rowNumber = 6, .layout = 1});
        };
        const auto& ticked = store->read(cells::listItemsCheckedShipDocumentsDetails);
        QVERIFY(!store->read(cells::isBottNavHidden));
        tick(0);
        QCOMPARE(ticked->size(), size_t(1));
        QCOMPARE(ticked->at(0), full->at(0));
        QVERIFY(store->read(cells::isBottNavHidden));
        tick(1);
        tick(0);  // unticking one of two keeps the bar hidden
        QCOMPARE(ticked->size(), size_t(1));
        QCOMPARE(ticked->at(0), full->at(1));
        QVERIFY(store->read(cells::isBottNavHidden));
        tick(1);
        QVERIFY(ticked->empty());
        QVERIFY(!store->read(cells::isBottNavHidden));
    }

    void tickOfEqualButDistinctRecordAddsIt() {
        auto twin = std::make_shared<GeneralDocumentsObject>(*full->at(0));
        store->set(cells::tempListShipDocumentsDetails,
                   state::RowList<GeneralDocumentsObject>(
                       std::make_shared<std::vector<Row>>(std::vector<Row>{full->at(0), twin})));
        kit::tickDocumentRow(*store, {.position = 0, .rowNumber = 6, .layout = 1});
        kit::tickDocumentRow(*store, {.position = 1, .rowNumber = 6, .layout = 1});
        QCOMPARE(store->read(cells::listItemsCheckedShipDocumentsDetails)->size(), size_t(2));
    }

    void hiddenTickedRowDoesNotKeepTabBarHidden() {
        kit::tickDocumentRow(*store, {.position = 0, .rowNumber = 6, .layout = 1});
        kit::tickDocumentRow(*store, {.position = 2, .rowNumber = 6, .layout = 1});
        // A search hides row 0; unticking row 2 leaves no shown row ticked.
        auto shown = state::newList<Row>();
        *shown = {full->at(2), full->at(3)};
        store->set(cells::tempListShipDocumentsDetails, shown);
        kit::tickDocumentRow(*store, {.position = 0, .rowNumber = 6, .layout = 1});
        QCOMPARE(store->read(cells::listItemsCheckedShipDocumentsDetails)->size(), size_t(1));
        QVERIFY(!store->read(cells::isBottNavHidden));
    }

    void tickOfUnservedRowOrBadPositionDoesNothing_data() {
        QTest::addColumn<int>("rowNumber");
        QTest::addColumn<int>("layout");
        QTest::addColumn<int>("position");
        QTest::newRow("layout 1 does not serve row 3") << 3 << 1 << 0;
        QTest::newRow("layout 7 does not serve row 6") << 6 << 7 << 0;
        QTest::newRow("position past the end") << 6 << 1 << 4;
        QTest::newRow("negative position") << 6 << 1 << -1;
    }
    void tickOfUnservedRowOrBadPositionDoesNothing() {
        QFETCH(int, rowNumber);
        QFETCH(int, layout);
        QFETCH(int, position);
        kit::tickDocumentRow(*store, {.position = position, .rowNumber = rowNumber, .layout = layout});
        QVERIFY(store->read(cells::listItemsCheckedShipDocumentsDetails)->empty());
        QVERIFY(!store->read(cells::isBottNavHidden));
    }

    void headerSelectsAndUnselectsAll() {
        kit::MyHeaderList header(6, *store);
        QCOMPARE(header.text(), QStringLiteral("Selecionar todos"));
        kit::tickDocumentRow(*store, {.position = 1, .rowNumber = 6, .layout = 1});
        header.activate();
        const auto& ticked = *store->read(cells::listItemsCheckedShipDocumentsDetails);
        QCOMPARE(ticked.size(), size_t(4));
        QCOMPARE(std::count(ticked.begin(), ticked.end(), full->at(1)), 1);
        QCOMPARE(header.text(), QStringLiteral("Desselecionar todos"));
        QVERIFY(store->read(cells::isBottNavHidden));
        // A screen-reader user finds the link by its text and presses it; the keyboard reaches it too.
        QAccessibleInterface* link = QAccessible::queryAccessibleInterface(&header);
        QVERIFY(link && link->actionInterface());
        QCOMPARE(link->role(), QAccessible::Link);
        QCOMPARE(link->text(QAccessible::Name), QStringLiteral("Desselecionar todos"));
        QVERIFY(header.focusPolicy() & Qt::TabFocus);
        link->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QTRY_VERIFY(ticked.empty());
        QVERIFY(!store->read(cells::isBottNavHidden));
        QCOMPARE(header.text(), QStringLiteral("Selecionar todos"));
        QTest::keyClick(&header, Qt::Key_Space);
        QCOMPARE(ticked.size(), size_t(4));
        QTest::keyClick(&header, Qt::Key_Return);
        QVERIFY(ticked.empty());
    }

    // The tab bar is hidden and shown through the shell's navigation model, which reports it.
    void tabBarFollowsThroughTheNavigationModel() {
        test::StdoutCapture console;
        kit::tickDocumentRow(*store, {.position = 0, .rowNumber = 6, .layout = 1});
        kit::tickDocumentRow(*store, {.position = 0, .rowNumber = 6, .layout = 1});
        kit::MyHeaderList header(6, *store);
        header.activate();
        header.activate();
        QCOMPARE(console.lines().filter(QStringLiteral("isBottNavHidden")),
                 (QStringList{QStringLiteral("isBottNavHidden: true"), QStringLiteral("isBottNavHidden: false"),
                              QStringLiteral("isBottNavHidden: true"), QStringLiteral("isBottNavHidden: false")}));
    }

    void headerFollowsALanguageChange() {
        kit::MyHeaderList header(6, *store);
        LanguageState::instance().setLocale(QLocale(QLocale::English));
        QCOMPARE(header.text(), QStringLiteral("Select all"));
        QCOMPARE(header.accessibleName(), QStringLiteral("Select all"));
        header.activate();
        QCOMPARE(header.text(), QStringLiteral("Unselect all"));
        LanguageState::instance().setLocale(QLocale(QLocale::Portuguese));
        QCOMPARE(header.text(), QStringLiteral("Desselecionar todos"));
    }

    void headerComparesCountsNotRows() {
        for (int i = 0; i < 3; ++i) kit::tickDocumentRow(*store, {.position = i, .rowNumber = 6, .layout = 1});
        auto shown = state::newList<Row>();
        *shown = {full->at(0), full->at(1)};
        store->set(cells::tempListShipDocumentsDetails, shown);
        kit::MyHeaderList header(6, *store);
        QCOMPARE(header.text(), QStringLiteral("Selecionar todos"));
        const bool refresh = store->read(cells::refreshFlagShipDocumentsDetails);
        header.activate();
        QCOMPARE(store->read(cells::listItemsCheckedShipDocumentsDetails)->size(), size_t(3));
        QCOMPARE(store->read(cells::refreshFlagShipDocumentsDetails), !refresh);
    }

    void headerOfOtherScreenDoesNothing() {
        kit::MyHeaderList header(5, *store);
        QCOMPARE(header.text(), QStringLiteral("Selecionar todos"));
        header.activate();
        QVERIFY(!store->read(cells::isBottNavHidden));
    }

    void typesOfTickedTypesInTickOrder() {
        auto ticked = state::newList<QString>();
        *ticked = {QStringLiteral("c"), QStringLiteral("A")};
        QCOMPARE(types(kit::rowsOfTypes(full, ticked)), (QStringList{"C", "A"}));
        auto all = state::newList<QString>();
        *all = {QStringLiteral("Cédula"), QStringLiteral("Licença"), QStringLiteral("cartão")};
        QCOMPARE(*kit::matchingTypes(all, QStringLiteral("C")), (std::vector<QString>{"Cédula", "Licença", "cartão"}));
        QVERIFY(kit::matchingTypes(all, QStringLiteral("zz"))->empty());
    }
};

QTEST_MAIN(TestKitLists)
#include "tst_kit_lists.moc"
