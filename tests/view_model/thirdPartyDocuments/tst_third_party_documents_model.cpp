// The access requests against the real database file and the keyring.
#include "../documentLists/document_seed.h"
#include "access_request_seed.h"
#include "secure_storage/secure_storage_plugin.h"
#include "signed_in_database.h"
#include "state/store.h"
#include "state/third_party_documents_cells.h"
#include "view_model/thirdPartyDocuments/third_party_documents_model.h"

#include <QtTest>

using namespace tw;
using thirdparty::ThirdPartyDocumentsModelImp;

class TestThirdPartyDocumentsModel : public test::SignedInDatabaseTest {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        test::signIn(QStringLiteral("10231"));
        test::clearAccessRequests();
    }

    void loadsOnlyTheSignedInUsersRequestsInStoredOrder() {
        test::seedAccessRequest(1, QStringLiteral("2026-01-02 00:00:00.000"), QString(), QStringLiteral("A"),
                                QStringLiteral("10231"));
        test::seedAccessRequest(0, QStringLiteral("2026-01-03 00:00:00.000"), QString(), QStringLiteral("B"),
                                QStringLiteral("99999"));
        test::seedAccessRequest(2, QStringLiteral("2026-01-04 00:00:00.000"), QStringLiteral("Ana Sousa"),
                                QStringLiteral("C"), QStringLiteral("10231"));
        state::Store store;
        test::runTask(ThirdPartyDocumentsModelImp().getAccessRequestsBD(store));
        const auto& list = *store.read(cells::listAccessRequestsThirdPartyDocuments);
        QCOMPARE(list.size(), size_t(2));
        QCOMPARE(list[0]->docNum, QStringLiteral("A"));
        QCOMPARE(list[0]->docEstado, 1);
        QCOMPARE(list[1]->docNum, QStringLiteral("C"));
        QCOMPARE(list[1]->docNomeTitular, QStringLiteral("Ana Sousa"));
        QCOMPARE(list[1]->docEstado, 2);
    }

    void aRowOfAnotherTypeFailsTheLoadAndKeepsTheList_data() {
        QTest::addColumn<QVariant>("state");
        QTest::addColumn<QString>("holder");
        QTest::newRow("state as text") << QVariant(QStringLiteral("pendente")) << QStringLiteral("Ana");
        QTest::newRow("holder missing") << QVariant(1) << QString();
    }
    void aRowOfAnotherTypeFailsTheLoadAndKeepsTheList() {
        QFETCH(QVariant, state);
        QFETCH(QString, holder);
        Batch batch;
        batch.execute(
            QStringLiteral("INSERT INTO tb_accessRequests(docEstado, docDataPedido, docNomeTitular, docNum, docTipo, "
                           "idUserEntity) VALUES(?, '2026-01-02', ?, 'N', 'T', '10231')"),
            {state, holder.isNull() ? QVariant() : QVariant(holder)});
        test::runTask(test::requestsDatabase()->commit(batch));
        state::Store store;
        const auto earlier = store.read(cells::listAccessRequestsThirdPartyDocuments);
        earlier->push_back(std::make_shared<AccessRequestsObject>());
        QVERIFY_THROWS_EXCEPTION(std::exception,
                                 test::runTask(ThirdPartyDocumentsModelImp().getAccessRequestsBD(store)));
        QCOMPARE(store.read(cells::listAccessRequestsThirdPartyDocuments), earlier);
        QCOMPARE(earlier->size(), size_t(1));
    }

    void aSavedRequestIsStoredWithItsColumnsAndAppendedInPlace() {
        AccessRequestsObject request;
        request.docEstado = 1;
        request.docDataPedido = QStringLiteral("2026-12-14 00:00:00.000");
        request.docNum = QStringLiteral("PT-0000000000000001");
        request.docTipo = QStringLiteral("Pedido de acesso a documento de terceiros");
        request.idUserEntity = QStringLiteral("10231");
        ThirdPartyDocumentsModelImp model;
        test::runTask(model.saveAccessRequestToLocalBd(request));
        const Rows rows = test::storedAccessRequests();
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows[0].value(QStringLiteral("docEstado")).toLongLong(), 1);
        QCOMPARE(rows[0].value(QStringLiteral("docNum")).toString(), request.docNum);
        QCOMPARE(rows[0].value(QStringLiteral("docDataPedido")).toString(), request.docDataPedido);
        QCOMPARE(rows[0].value(QStringLiteral("docTipo")).toString(), request.docTipo);
        QCOMPARE(rows[0].value(QStringLiteral("idUserEntity")).toString(), QStringLiteral("10231"));

        state::Store store;
        const auto list = store.read(cells::listAccessRequestsThirdPartyDocuments);
        const bool flag = store.read(cells::refreshFlagThirdPartyDocuments);
        auto shown = std::make_shared<AccessRequestsObject>(request);
        model.addItemToListAccessRequestsThirdPartyDocuments(store, shown);
        QCOMPARE(store.read(cells::listAccessRequestsThirdPartyDocuments), list);
        QCOMPARE(list->back(), shown);
        QCOMPARE(store.read(cells::refreshFlagThirdPartyDocuments), !flag);
    }

    void theRefusalCountRisesAndRestarts() {
        state::Store store;
        ThirdPartyDocumentsModelImp model;
        model.incrementCounterPermissions(store);
        model.incrementCounterPermissions(store);
        QCOMPARE(store.read(cells::cameraPermissionsCounterThirdPartyDocuments), 2);
        model.setCounterPermissions(store);
        QCOMPARE(store.read(cells::cameraPermissionsCounterThirdPartyDocuments), 0);
        model.setBoolExpandedTileRequests(store, true);
        QVERIFY(store.read(cells::boolHelpExpandedTileRequestsThirdPartyDocuments));
    }
};

QTEST_MAIN(TestThirdPartyDocumentsModel)
#include "tst_third_party_documents_model.moc"
