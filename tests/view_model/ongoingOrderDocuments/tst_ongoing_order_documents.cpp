// The Requests tab's view model against a real database file and the real keyring: the load,
// the filter sheet's choices, Apply and Clean.
#include "request_seed.h"
#include "secure_storage/secure_storage_plugin.h"
#include "signed_in_database.h"
#include "state/all_cells.h"
#include "utils/app_error.h"
#include "view_model/ongoingOrderDocuments/ongoing_order_documents_imp.h"

#include <QtTest>

using namespace tw;
using namespace tw::requests;
using test::runTask;

namespace {

QStringList numbers(const Requests& rows) {
    QStringList out;
    for (const auto& row : *rows) out << row->pedidoNum;
    return out;
}

QStringList texts(const state::TextList& list) { return QStringList(list->begin(), list->end()); }

// The standard requests as records, without the database.
Requests standardRecords() {
    auto rows = state::newList<std::shared_ptr<GeneralOrderObject>>();
    for (const auto& seed : test::standardRequests()) {
        if (seed.user != QLatin1String("10231")) continue;
        auto row = std::make_shared<GeneralOrderObject>();
        row->pedidoNum = seed.number;
        row->pedidoCategoria = seed.category;
        row->pedidoTipo = seed.type;
        row->pedidoEstado = seed.state;
        row->pedidoDataSubmissao = seed.submitted;
        rows->push_back(row);
    }
    return rows;
}

}  // namespace

class TestOngoingOrderDocuments : public test::SignedInDatabaseTest {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        test::signIn();
        test::seedRequests(test::standardRequests());
    }

    void loadsTheSignedInUsersRequests() {
        state::Store store;
        const Requests rows = runTask(OnGoingOrderDocumentsImp().getOnGoingOrdersBD(store));
        const QStringList expected{"P-2025-001", "P-2025-002", "C-2025-003", "P-2025-004"};
        QCOMPARE(numbers(rows), expected);
        QCOMPARE(store.read(cells::listOngoingOrderInquiry), rows);
        QCOMPARE(store.read(cells::tempListOngoingOrderInquiry), rows);
        // Distinct texts in the order each first occurs; letter case makes two entries.
        const QStringList categories{"Licenciamento", "Certificação", "licenciamento"};
        const QStringList types{"Licença de pesca", "Vistoria", "Cédula marítima", "licença de pesca"};
        const QStringList states{"Em Análise", "Concluído", "em análise"};
        QCOMPARE(texts(store.read(cells::listOrderCategories)), categories);
        QCOMPARE(texts(store.read(cells::tempListOrderCategories)), categories);
        QCOMPARE(texts(store.read(cells::listOrderTypesFilterOnGoingOrderInquiry)), types);
        QCOMPARE(texts(store.read(cells::tempListOrderTypesFilterOnGoingOrderInquiry)), types);
        QCOMPARE(texts(store.read(cells::listStatesFilterOnGoingOrderInquiry)), states);
        QCOMPARE(texts(store.read(cells::tempListStatesFilterOnGoingOrderInquiry)), states);
        QCOMPARE(rows->front()->pedidoLink, QStringLiteral("https://quaynet.example/pedidos/1"));
        QCOMPARE(rows->front()->pedidoDataUltimaAtual, QStringLiteral("2025-03-12T09:05:00"));
    }

    void withoutASignedInUserNoRequestShows() {
        state::Store store;
        runTask(OnGoingOrderDocumentsImp().getOnGoingOrdersBD(store));
        test::signOut();
        const Requests rows = runTask(OnGoingOrderDocumentsImp().getOnGoingOrdersBD(store));
        QVERIFY(rows->empty());
        QVERIFY(store.read(cells::listOngoingOrderInquiry)->empty());
        QVERIFY(store.read(cells::tempListOngoingOrderInquiry)->empty());
        QVERIFY(store.read(cells::listOrderCategories)->empty());
    }

    void aColumnWithoutTextFailsTheLoadAndKeepsTheCells_data() {
        QTest::addColumn<QString>("column");
        QTest::newRow("no link") << "pedidoLink";
        QTest::newRow("no state") << "pedidoEstado";
        QTest::newRow("no number") << "pedidoNum";
    }
    void aColumnWithoutTextFailsTheLoadAndKeepsTheCells() {
        QFETCH(QString, column);
        state::Store store;
        const Requests earlier = runTask(OnGoingOrderDocumentsImp().getOnGoingOrdersBD(store));
        store.set(cells::tempListOngoingOrderInquiry, state::newList<std::shared_ptr<GeneralOrderObject>>());
        runTask(test::seedDatabase()->execute(
            QStringLiteral("UPDATE tb_pedidoDetails SET %1 = NULL WHERE pedidoNum = 'P-2025-002'").arg(column)));
        QVERIFY_THROWS_EXCEPTION(AppException, runTask(OnGoingOrderDocumentsImp().getOnGoingOrdersBD(store)));
        QCOMPARE(store.read(cells::listOngoingOrderInquiry), earlier);
        QVERIFY(store.read(cells::tempListOngoingOrderInquiry)->empty());
    }

    void applyNarrowsAsTheChoicesSay_data() {
        QTest::addColumn<QDate>("issuedAfter");
        QTest::addColumn<QString>("category");
        QTest::addColumn<QStringList>("types");
        QTest::addColumn<QStringList>("states");
        QTest::addColumn<QStringList>("shown");
        const QString lic = QStringLiteral("Licenciamento");
        QTest::newRow("nothing chosen shows nothing")
            << QDate() << QString() << QStringList{} << QStringList{} << QStringList{};
        QTest::newRow("types without a category count as nothing")
            << QDate() << QString() << QStringList{"Vistoria"} << QStringList{} << QStringList{};
        QTest::newRow("the chosen day passes at any time, the day before does not")
            << QDate(2025, 3, 10) << QString() << QStringList{} << QStringList{}
            << QStringList{"P-2025-001", "C-2025-003", "P-2025-004"};
        QTest::newRow("category in any letter case") << QDate() << lic << QStringList{} << QStringList{}
                                                     << QStringList{"P-2025-001", "P-2025-002", "P-2025-004"};
        QTest::newRow("category that none after the date has")
            << QDate(2025, 3, 11) << lic << QStringList{} << QStringList{} << QStringList{};
        QTest::newRow("types group in tick order")
            << QDate() << lic << QStringList{"Vistoria", "Licença de pesca"} << QStringList{}
            << QStringList{"P-2025-002", "P-2025-001", "P-2025-004"};
        QTest::newRow("a type the category lacks leaves nothing, whatever the states")
            << QDate() << lic << QStringList{"Cédula marítima"} << QStringList{"Concluído"} << QStringList{};
        QTest::newRow("the first ticked state comes first")
            << QDate() << QString() << QStringList{} << QStringList{"Concluído", "Em Análise"}
            << QStringList{"P-2025-002", "P-2025-004", "P-2025-001", "C-2025-003"};
        QTest::newRow("a state matches in any letter case")
            << QDate() << QString() << QStringList{} << QStringList{"EM ANÁLISE"}
            << QStringList{"P-2025-001", "C-2025-003"};
        QTest::newRow("states differing only in letter case show each request once")
            << QDate() << QString() << QStringList{} << QStringList{"Em Análise", "em análise"}
            << QStringList{"P-2025-001", "C-2025-003"};
        QTest::newRow("date, category, type and state together")
            << QDate(2025, 3, 10) << lic << QStringList{"licença de pesca"} << QStringList{"concluído"}
            << QStringList{"P-2025-004"};
    }
    void applyNarrowsAsTheChoicesSay() {
        QFETCH(QDate, issuedAfter);
        QFETCH(QString, category);
        QFETCH(QStringList, types);
        QFETCH(QStringList, states);
        QFETCH(QStringList, shown);
        state::Store store;
        OnGoingOrderDocumentsImp model;
        const Requests all = standardRecords();
        model.setList(store, all);
        model.setTempList(store, all);
        if (issuedAfter.isValid()) model.setFilterDate(store, QDateTime(issuedAfter, QTime(0, 0)));
        if (!category.isEmpty()) model.setItemCheckedFlagCategoriesFilter(store, category, 0);
        for (const auto& type : types) model.addItemCheckedFlagOrderTypesFilter(store, type);
        for (const auto& state : states) model.addItemCheckedFlagStatesFilter(store, state);
        // A search text never counts: Apply starts from all requests.
        store.set(cells::tempListOngoingOrderInquiry, state::newList<std::shared_ptr<GeneralOrderObject>>());
        QVERIFY(model.applyFilter(store));
        QCOMPARE(numbers(store.read(cells::tempListOngoingOrderInquiry)), shown);
        QCOMPARE(store.read(cells::listOngoingOrderInquiry), all);
    }

    void anUnreadableSubmissionDateStopsApply() {
        state::Store store;
        OnGoingOrderDocumentsImp model;
        const Requests all = standardRecords();
        all->back()->pedidoDataSubmissao = QString();
        model.setList(store, all);
        const Requests shown = state::newList<std::shared_ptr<GeneralOrderObject>>();
        model.setTempList(store, shown);
        model.addItemCheckedFlagStatesFilter(store, QStringLiteral("Concluído"));
        QVERIFY(model.applyFilter(store));  // without a date the dates are not read
        model.setTempList(store, shown);
        model.setFilterDate(store, QDateTime(QDate(2025, 1, 1), QTime(0, 0)));
        QVERIFY(!model.applyFilter(store));
        QCOMPARE(store.read(cells::tempListOngoingOrderInquiry), shown);
    }

    void fieldsSummariseTheTickedTexts() {
        state::Store store;
        OnGoingOrderDocumentsImp model;
        for (const char* state : {"A", "B", "C"})
            model.addItemCheckedFlagStatesFilter(store, QString::fromLatin1(state));
        QCOMPARE(store.read(cells::selectedOrderState), QStringLiteral("A, +2"));
        QVERIFY(store.read(cells::buttonBoolStatesFilterOnGoingOrderInquiry));
        model.deleteItemCheckedFlagStatesFilter(store, QStringLiteral("A"));
        QCOMPARE(store.read(cells::selectedOrderState), QStringLiteral("B, +1"));
        model.deleteItemCheckedFlagStatesFilter(store, QStringLiteral("B"));
        QCOMPARE(store.read(cells::selectedOrderState), QStringLiteral("C"));
        QVERIFY(store.read(cells::buttonBoolStatesFilterOnGoingOrderInquiry));
        const bool flag = store.read(cells::refreshFlagStatesFilterOnGoingOrderInquiry);
        model.deleteItemCheckedFlagStatesFilter(store, QStringLiteral("C"));
        QCOMPARE(store.read(cells::selectedOrderState), QString());
        QVERIFY(!store.read(cells::buttonBoolStatesFilterOnGoingOrderInquiry));
        QCOMPARE(store.read(cells::refreshFlagStatesFilterOnGoingOrderInquiry), !flag);
        // The types keep their own cells.
        model.addItemCheckedFlagOrderTypesFilter(store, QStringLiteral("T"));
        QCOMPARE(store.read(cells::selectedOrderType), QStringLiteral("T"));
        QVERIFY(store.read(cells::selectedOrderState).isEmpty());
    }

    void cleanEndsEveryChoiceAndShowsAllRequests() {
        state::Store store;
        OnGoingOrderDocumentsImp model;
        const Requests all = standardRecords();
        model.setList(store, all);
        model.setFilterDate(store, QDateTime(QDate(2025, 3, 9), QTime(0, 0)));
        model.setItemCheckedFlagCategoriesFilter(store, QStringLiteral("Licenciamento"), 2);
        model.addItemCheckedFlagOrderTypesFilter(store, QStringLiteral("Vistoria"));
        model.addItemCheckedFlagStatesFilter(store, QStringLiteral("Concluído"));
        model.setSearchBoolStatesFilterValue(store, true);
        QVERIFY(model.applyFilter(store));
        QCOMPARE(numbers(store.read(cells::tempListOngoingOrderInquiry)), QStringList{"P-2025-002"});
        const auto ticked = store.read(cells::listItemsCheckedStatesFilterOnGoingOrderInquiry);
        model.cleanFilter(store);
        QVERIFY(!store.read(cells::pickedDateFilterModalOnGoingOrderInquiry));
        QVERIFY(store.read(cells::selectedOrderCategory).isEmpty());
        QCOMPARE(store.read(cells::refreshFlagCategoriesFilterOnGoingOrderInquiry), -1);
        QVERIFY(store.read(cells::selectedOrderType).isEmpty());
        QVERIFY(store.read(cells::selectedOrderState).isEmpty());
        QVERIFY(store.read(cells::listItemsCheckedOrderTypesFilterOnGoingOrderInquiry)->empty());
        // Emptied in place.
        QCOMPARE(store.read(cells::listItemsCheckedStatesFilterOnGoingOrderInquiry), ticked);
        QVERIFY(ticked->empty());
        QVERIFY(!store.read(cells::buttonBoolCategoriesFilterOnGoingOrderInquiry));
        QCOMPARE(store.read(cells::tempListOngoingOrderInquiry), all);
        // The pickers' search stays as it was.
        QVERIFY(store.read(cells::searchBoolStatesFilterOnGoingOrderInquiry));
    }

    void aReloadKeepsTheChoices() {
        state::Store store;
        OnGoingOrderDocumentsImp model;
        model.setItemCheckedFlagCategoriesFilter(store, QStringLiteral("Licenciamento"), 0);
        model.addItemCheckedFlagStatesFilter(store, QStringLiteral("Concluído"));
        store.set(cells::tempListOngoingOrderInquiry, state::newList<std::shared_ptr<GeneralOrderObject>>());
        const Requests rows = runTask(model.getOnGoingOrdersBD(store));
        QCOMPARE(store.read(cells::tempListOngoingOrderInquiry), rows);
        QCOMPARE(store.read(cells::selectedOrderCategory), QStringLiteral("Licenciamento"));
        QCOMPARE(texts(store.read(cells::listItemsCheckedStatesFilterOnGoingOrderInquiry)), QStringList{"Concluído"});
    }
};

QTEST_MAIN(TestOngoingOrderDocuments)
#include "tst_ongoing_order_documents.moc"
