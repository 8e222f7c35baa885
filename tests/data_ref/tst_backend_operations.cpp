#include "data_ref/app_parameters_ref.h"
#include "data_ref/create_documents_share_ref.h"
#include "data_ref/documents_import_ref.h"
#include "data_ref/documents_pdf_ref.h"
#include "data_ref/documents_shared_ref.h"
#include "data_ref/documents_update_ref.h"
#include "data_ref/list_docs_metadata_ref.h"
#include "data_ref/list_notifs_latest_ref.h"
#include "data_ref/list_pedido_ref.h"
#include "data_ref/register_ref.h"
#include "data_ref/reject_document_share_ref.h"
#include "data_ref/revoke_document_share_ref.h"
#include "headless_engine.h"
#include "secure_storage/secure_storage_plugin.h"
#include "standin_session.h"
#include "stdout_capture.h"
#include "task_runner.h"
#include "utils/app_error.h"
#include "utils/db_helper.h"
#include "utils/platform_channels.h"
#include "utils/rest_api.h"
#include "utils/secure_storage.h"

#include <QtTest>

using tw::SecureStorage;
using tw::test::runTask;
using tw::test::StandinLogEntry;

namespace {
void store(const QString& key, const QString& value) { runTask(SecureStorage().addValue(key, value)); }

std::shared_ptr<tw::Database> database() { return runTask(tw::DbHelper().db()); }

void storeParameters(const tw::AppParametersObject& parameters) {
    tw::Batch batch;
    batch.remove(QStringLiteral("tb_appParameters"));
    batch.insert(QStringLiteral("tb_appParameters"), parameters.toJson());
    runTask(database()->commit(batch));
}

tw::DocumentShareKeyObject shareKey(qint64 docId, const QString& nif) { return {docId, QStringLiteral("10231"), nif}; }

tw::DocumentsShareInfoObject shareWith(qint64 docId, const QString& nif) {
    return {QString::number(docId), nif, QDate::currentDate().toString(Qt::ISODate),
            QDate::currentDate().addMonths(6).toString(Qt::ISODate), false};
}

constexpr qint64 kOwnDocument = 700101;
const QString kRuiNif = QStringLiteral("198765436");
}  // namespace

class TestBackendOperations : public QObject {
    Q_OBJECT

    std::unique_ptr<tw::test::HeadlessEngine> engine_;
    std::unique_ptr<tw::test::StandinServer> server_;
    QObject screen_;

    StandinLogEntry lastRequest(const QString& endpoint) {
        const QList<StandinLogEntry> log = server_->requestLog(endpoint);
        return log.isEmpty() ? StandinLogEntry() : log.last();
    }

    // Runs one operation by name and gives its refusal text; fails the test when it succeeds.
    QString refusalOf(const QString& operation) {
        QPointer<QObject> context = &screen_;
        try {
            if (operation == u"import") runTask(tw::getDocumentsImportData(context, {}));
            else if (operation == u"shared") runTask(tw::getDocumentsSharedData(context, {}));
            else if (operation == u"update") runTask(tw::getDocumentsUpdateData(context, {}));
            else if (operation == u"metadata") runTask(tw::getListDocsMetadataRef(context, {QStringLiteral("X")}));
            else if (operation == u"notifications") runTask(tw::getNotificationsData(context));
            else if (operation == u"params") runTask(tw::getAppParams(context));
            else if (operation == u"pedidos") runTask(tw::getListPedidoData(context, {}));
            else if (operation == u"credentials") runTask(tw::userVerifyCredentials(context));
            else if (operation == u"pin") runTask(tw::getPinRequest(context, QStringLiteral("SMS")));
            else if (operation == u"register") runTask(tw::appRegister(context));
            else if (operation == u"create")
                runTask(tw::putCreateDocumentShare(context, shareWith(kOwnDocument, kRuiNif)));
            else if (operation == u"revoke")
                runTask(tw::putRevokeDocumentShare(context, shareKey(kOwnDocument, kRuiNif)));
            else if (operation == u"reject") runTask(tw::rejectDocumentShare(context, shareKey(kOwnDocument, kRuiNif)));
            else if (operation == u"pdf")
                runTask(
                    tw::getDocumentsPdfData(QString::number(kOwnDocument), runTask(SecureStorage().getLoginDetails())));
        } catch (const tw::AppException& error) {
            return error.message();
        }
        return QStringLiteral("<no refusal>");
    }

private Q_SLOTS:
    void initTestCase() {
        engine_ = std::make_unique<tw::test::HeadlessEngine>(
            std::initializer_list<tw::test::HeadlessEngine::Registration>{TwSecureStoragePluginRegisterWithRegistrar});
        tw::platform::attach(engine_->messenger());
        const QString failed = tw::test::startStandin(server_);
        QVERIFY2(failed.isEmpty(), qPrintable(failed));
        QVERIFY(tw::loadSqliteLibrary());
        tw::RestAPI::setResponseTimeout(std::chrono::milliseconds(1500));
        runTask(SecureStorage().deleteAllValues());
    }
    void init() {
        QVERIFY(server_->clearFaults());
        QVERIFY(server_->clearRequestLog());
    }
    void cleanupTestCase() {
        server_.reset();
        tw::platform::attach(nullptr);
        engine_.reset();
    }

    // The wizard's calls in registration mode, ending with a signed-in installation.
    void registrationSignsIn() {
        store(QStringLiteral("username"), QStringLiteral("demo"));
        store(QStringLiteral("userPassword"), QStringLiteral("Demo#2026"));
        store(QStringLiteral("isRegister"), QStringLiteral("true"));
        QVERIFY(runTask(tw::userVerifyCredentials(&screen_)).flagValid);

        const tw::AppParametersObject parameters = runTask(tw::getAppParams(&screen_));
        QVERIFY(parameters.maxAppThreads > 0);
        storeParameters(parameters);

        const tw::RequestPinDetailsObject pin = runTask(tw::getPinRequest(&screen_, QStringLiteral("EMAIL")));
        const StandinLogEntry pinRequest = lastRequest(QStringLiteral("requestPin"));
        QCOMPARE(pinRequest.header(QStringLiteral("metEnvio")), QStringLiteral("EMAIL"));
        QCOMPARE(pinRequest.header(QStringLiteral("operTexto")),
                 QString::fromLatin1(QUrl::toPercentEncoding(parameters.txtOperRegistration, "!~*'()")));
        QCOMPARE(pinRequest.header(QStringLiteral("validMinuts")), QStringLiteral("15"));
        QVERIFY(!pin.validadData.isEmpty());

        QVERIFY(!server_->lastCode().isEmpty());
        store(QStringLiteral("pinNum"), server_->lastCode());
        runTask(SecureStorage().generateUUIDOnRegister());
        const tw::RegisterDetailsObject account = runTask(tw::appRegister(&screen_));
        QCOMPARE(lastRequest(QStringLiteral("register")).header(QStringLiteral("validDays")),
                 QString::number(parameters.maxRegisterValidDays == 0 ? 90 : parameters.maxRegisterValidDays));
        const QJsonObject caller =
            QJsonDocument::fromJson(
                lastRequest(QStringLiteral("register")).header(QStringLiteral("callerinfo")).toUtf8())
                .object();
        QCOMPARE(caller.value(QStringLiteral("idUserEntity")).toString(), QStringLiteral("0"));
        QCOMPARE(caller.value(QStringLiteral("userName")).toString(), QStringLiteral("DEMO"));
        QCOMPARE(caller.value(QStringLiteral("systemUUID")).toString(),
                 *runTask(SecureStorage().getValueByKey(QStringLiteral("uuid"))));
        QVERIFY(!account.authorizToken.isEmpty());
        QCOMPARE(account.userData.idUserEntity, 10231);

        store(QStringLiteral("authorizToken"), account.authorizToken);
        store(QStringLiteral("idUser"), account.userData.idUser);
        store(QStringLiteral("idUserEntity"), QString::number(account.userData.idUserEntity));
        store(QStringLiteral("isRegister"), QStringLiteral("false"));
        store(QStringLiteral("isRecPin"), QStringLiteral("false"));
    }

    void signedInDocumentLists() {
        const tw::DocumentsImportObject toImport = runTask(tw::getDocumentsImportData(&screen_, {}));
        QVERIFY(!toImport.resultData.isEmpty());
        QCOMPARE(lastRequest(QStringLiteral("listDocsToImport")).header(QStringLiteral("docNumListLocal")),
                 QStringLiteral("[]"));
        QCOMPARE(lastRequest(QStringLiteral("listDocsToImport")).header(QStringLiteral("docSelector")),
                 QStringLiteral("D"));
        QCOMPARE(lastRequest(QStringLiteral("listDocsToImport")).header(QStringLiteral("Authorization")),
                 QStringLiteral("***"));

        runTask(tw::getDocumentsSharedData(&screen_, {QStringLiteral("A\"1")}));
        QCOMPARE(lastRequest(QStringLiteral("listDocsToImport")).header(QStringLiteral("docSelector")),
                 QStringLiteral("P"));
        QCOMPARE(lastRequest(QStringLiteral("listDocsToImport")).header(QStringLiteral("docNumListLocal")),
                 QStringLiteral("[\"A\\\"1\"]"));

        const QStringList numbers{toImport.resultData.first()->docNum};
        const tw::DocumentsDetailsObject metadata = runTask(tw::getListDocsMetadataRef(&screen_, numbers));
        QCOMPARE(metadata.resultData.size(), 1);
        QCOMPARE(metadata.resultData.first()->docNum, numbers.first());

        // Stored for this user and for another one: the local reads give only this user's rows.
        tw::DocumentDetailsModel mine = *metadata.resultData.first();
        mine.idUserEntity = QStringLiteral("10231");
        tw::DocumentDetailsModel theirs = mine;
        theirs.docNum = QStringLiteral("OTHER-1");
        theirs.idUserEntity = QStringLiteral("999");
        tw::Batch batch;
        batch.insert(QStringLiteral("tb_documentDetails"), mine.toJson());
        batch.insert(QStringLiteral("tb_documentDetails"), theirs.toJson());
        runTask(database()->commit(batch));
        const tw::Rows local = runTask(tw::fetchBdDocumentsImport());
        QCOMPARE(local.size(), 1);
        QCOMPARE(local.first().value(QStringLiteral("docNum")).toString(), mine.docNum);
        const tw::Rows forUpdate = runTask(tw::fetchBdDocumentsUpdate());
        QCOMPARE(forUpdate.size(), 1);
        QCOMPARE(forUpdate.first().value(QStringLiteral("docDataUltimaAtual")).toString(), mine.docDataUltimaAtual);

        const tw::DocumentsInfoCompactObject compact{mine.docNum, QStringLiteral("2000-01-01 00:00:00")};
        const tw::DocumentsDetailsObject updates = runTask(tw::getDocumentsUpdateData(&screen_, {compact}));
        QCOMPARE(
            lastRequest(QStringLiteral("listDocsToUpdate")).header(QStringLiteral("docInfoCompact")),
            QStringLiteral("[{\"docNum\":\"%1\",\"docDataUltimaAtual\":\"2000-01-01 00:00:00\"}]").arg(mine.docNum));
        QCOMPARE(updates.resultData.size(), 1);
    }

    void signedInOtherOperations() {
        const QByteArray pdf =
            runTask(tw::getDocumentsPdfData(QString::number(kOwnDocument), runTask(SecureStorage().getLoginDetails())));
        QVERIFY(pdf.startsWith("%PDF"));
        QCOMPARE(lastRequest(QStringLiteral("getDocContent")).query, QStringLiteral("id=%1").arg(kOwnDocument));

        runTask(tw::getNotificationsData(&screen_));
        QCOMPARE(lastRequest(QStringLiteral("listNotifLatest")).header(QStringLiteral("lastNotifId")),
                 QStringLiteral("231656"));

        const tw::RequestCritObject criteria{QStringLiteral("2020-01-01"), QDate::currentDate().toString(Qt::ISODate)};
        runTask(tw::getListPedidoData(&screen_, criteria));
        QCOMPARE(lastRequest(QStringLiteral("listPedidos")).header(QStringLiteral("pedidoCrit")),
                 QStringLiteral("{\"pedStartDate\":\"2020-01-01\",\"pedEndDate\":\"%1\"}").arg(criteria.pedEndDate));

        const QString created = runTask(tw::putCreateDocumentShare(&screen_, shareWith(kOwnDocument, kRuiNif)));
        QCOMPARE(created, lastRequest(QStringLiteral("createDocumentShare")).statusMessage);
        const QString revoked = runTask(tw::putRevokeDocumentShare(&screen_, shareKey(kOwnDocument, kRuiNif)));
        QCOMPARE(lastRequest(QStringLiteral("revokeDocumentShare")).header(QStringLiteral("docShareKey")),
                 QStringLiteral("{\"docId\":\"%1\",\"sharedWithPersonNif\":\"%2\"}").arg(kOwnDocument).arg(kRuiNif));
        QCOMPARE(revoked, lastRequest(QStringLiteral("revokeDocumentShare")).statusMessage);
    }

    void noSecretOnTheConsole() {
        tw::test::StdoutCapture console;
        runTask(tw::getNotificationsData(&screen_));
        const QString token = *runTask(SecureStorage().getValueByKey(QStringLiteral("authorizToken")));
        QVERIFY(!console.lines().join(u'\n').contains(token));
        QVERIFY(!console.lines().join(u'\n').contains(QStringLiteral("Demo#2026")));
        QVERIFY(console.lines().contains(QStringLiteral("CALL SERVIÇO getNotificationsData")));
    }

    void refusals_data() {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("endpoint");
        QTest::addColumn<QString>("statusMessage");
        QTest::addColumn<QString>("text");
        const QString a = QStringLiteral("Ver qual o erro e proceder mediante do mesmo : ");
        const QString b = QStringLiteral("Ver qual o erro e proceder mediante do mesmo");
        QTest::newRow("import") << "import"
                                << "listDocsToImport"
                                << "err.x" << a + "err.x";
        QTest::newRow("import, no status") << "import"
                                           << "listDocsToImport"
                                           << "" << a;
        QTest::newRow("shared") << "shared"
                                << "listDocsToImport"
                                << "err.x" << a + "err.x";
        QTest::newRow("update") << "update"
                                << "listDocsToUpdate"
                                << "err.x" << a + "err.x";
        QTest::newRow("metadata") << "metadata"
                                  << "listDocsMetadata"
                                  << "err.x" << a + "err.x";
        QTest::newRow("notifications") << "notifications"
                                       << "listNotifLatest"
                                       << "err.x" << a + "err.x";
        QTest::newRow("parameters") << "params"
                                    << "getParams"
                                    << "err.x" << a + "err.x";
        QTest::newRow("reject") << "reject"
                                << "rejectDocumentShare"
                                << "err.x" << a + "err.x";
        QTest::newRow("requests") << "pedidos"
                                  << "listPedidos"
                                  << "err.x" << b;
        QTest::newRow("credentials") << "credentials"
                                     << "verifyCredentials"
                                     << "err.x" << b;
        QTest::newRow("code request") << "pin"
                                      << "requestPin"
                                      << "err.x" << b;
        QTest::newRow("register, other") << "register"
                                         << "register"
                                         << "err.x" << b;
        QTest::newRow("register, invalid code") << "register"
                                                << "register"
                                                << "err.pin_invalid"
                                                << "err.pin_invalid";
        QTest::newRow("register, expired code") << "register"
                                                << "register"
                                                << "err.pin_expired"
                                                << "err.pin_expired";
        QTest::newRow("create share") << "create"
                                      << "createDocumentShare"
                                      << "err.x"
                                      << "err.x";
        QTest::newRow("create share, no status") << "create"
                                                 << "createDocumentShare"
                                                 << ""
                                                 << "";
        QTest::newRow("revoke share") << "revoke"
                                      << "revokeDocumentShare"
                                      << "err.x"
                                      << "err.x";
        QTest::newRow("pdf")
            << "pdf"
            << "getDocContent"
            << "err.x" << QStringLiteral("Execao para o DocIdDownload %1 com a mensagem : err.x").arg(kOwnDocument);
    }
    void refusals() {
        QFETCH(QString, operation);
        QFETCH(QString, endpoint);
        QFETCH(QString, statusMessage);
        QFETCH(QString, text);
        QVERIFY(server_->setFault(endpoint, {{"status", 409}, {"statusmessage", statusMessage}}));
        QCOMPARE(refusalOf(operation), text);
    }

    void noResponseCarriesNoMessage_data() {
        QTest::addColumn<QJsonObject>("fault");
        QTest::newRow("too slow") << QJsonObject{{"delay", 3000}};
        QTest::newRow("dropped") << QJsonObject{{"drop", true}};
    }
    void noResponseCarriesNoMessage() {
        QFETCH(QJsonObject, fault);
        QVERIFY(server_->setFault(QStringLiteral("listNotifLatest"), fault));
        QVERIFY_THROWS_EXCEPTION(tw::NoResponseError, runTask(tw::getNotificationsData(&screen_)));
    }

    void badBodiesFailTheReading_data() {
        QTest::addColumn<QString>("body");
        QTest::newRow("not UTF-8") << "nonutf8";
        QTest::newRow("wrong types") << "wrongtype";
        QTest::newRow("not an object") << "notobject";
        QTest::newRow("malformed") << "malformed";
    }
    void badBodiesFailTheReading() {
        QFETCH(QString, body);
        QVERIFY(server_->setFault(QStringLiteral("listNotifLatest"), {{"body", body}}));
        QVERIFY_THROWS_EXCEPTION(tw::AppException, runTask(tw::getNotificationsData(&screen_)));
    }

    void registrationNeedsStoredParameters() {
        store(QStringLiteral("isRecPin"), QStringLiteral("true"));
        runTask(database()->execute(QStringLiteral("DELETE FROM tb_appParameters")));
        {
            tw::test::StdoutCapture console;
            runTask(tw::getPinRequest(&screen_, QStringLiteral("SMS")));
            QVERIFY(console.lines().contains(QStringLiteral("Error on getAppParametersBD")));
        }
        QCOMPARE(lastRequest(QStringLiteral("requestPin")).header(QStringLiteral("operTexto")),
                 QStringLiteral("QUAYNET"));
        QCOMPARE(lastRequest(QStringLiteral("requestPin")).header(QStringLiteral("metEnvio")), QStringLiteral("SMS"));
        QVERIFY_THROWS_EXCEPTION(tw::AppException, runTask(tw::appRegister(&screen_)));
        QCOMPARE(server_->requestLog(QStringLiteral("register")).size(), 0);
        {
            tw::test::StdoutCapture console;
            QCOMPARE(runTask(tw::readMaxAppThreads()), 10);
            QCOMPARE(console.lines().filter(QStringLiteral("getAppParametersBD")).last(),
                     QStringLiteral("Error on getAppParametersBD"));
        }

        storeParameters({0, 0, QStringLiteral("Operação X")});
        QCOMPARE(runTask(tw::readMaxAppThreads()), 10);
        runTask(tw::getPinRequest(&screen_, QStringLiteral("EMAIL")));
        QCOMPARE(lastRequest(QStringLiteral("requestPin")).header(QStringLiteral("operTexto")),
                 QStringLiteral("Opera%C3%A7%C3%A3o%20X"));
        store(QStringLiteral("pinNum"), QStringLiteral("000000"));
        QVERIFY_THROWS_EXCEPTION(tw::AppException, runTask(tw::appRegister(&screen_)));
        QCOMPARE(lastRequest(QStringLiteral("register")).header(QStringLiteral("validDays")), QStringLiteral("90"));
        storeParameters({30, 4, QStringLiteral("QUAYNET")});
        QCOMPARE(runTask(tw::readMaxAppThreads()), 4);
        store(QStringLiteral("isRecPin"), QStringLiteral("false"));
    }
};

QTEST_GUILESS_MAIN(TestBackendOperations)
#include "tst_backend_operations.moc"
