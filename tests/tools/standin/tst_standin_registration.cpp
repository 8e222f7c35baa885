// The stand-in's registration rules: credential check, one-time code, registration, token
// binding to the installation and its renewal.
#include "standin_client.h"
#include "standin_server.h"

#include <QDateTime>
#include <QtTest>

using namespace standin_test;
using tw::test::StandinServer;

class TestStandinRegistration : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void readyLineAndEnvironment();
    void verifyCredentialsAcceptsTheRightPasswordOnly();
    void userNameMatchesWithoutRegardToCase();
    void callerRecordIsRequired();
    void getParamsAnswersTheSingleEnvelope();
    void requestPinWritesTheCodeAndAnswersItsValidity();
    void requestPinRefusesBadHeaders();
    void registrationChecksTheCode();
    void registrationRefusesAnExpiredCode();
    void codeIsForOneUseAndTheLatestOnly();
    void registrationAnswersTokenAndUserData();
    void validDaysIsCappedByTheParameters();
    void tokenIsBoundToTheInstallation();
    void registeringAgainRenewsTheInstallation();
    void expiredTokensNeedRenewal();
    void tokenExpiresWithTheClock();
    void callerUserNameMustBeTheUserId();
    void headerNamesMatchWithoutRegardToCase();
    void tokenTtlOption();
    void resetCanKeepTheRegistrations();

private:
    std::unique_ptr<StandinServer> server_;
    std::unique_ptr<Client> client_;
};

void TestStandinRegistration::initTestCase() {
    server_ = std::make_unique<StandinServer>();
    QVERIFY2(server_->isRunning(), qPrintable(server_->errorString()));
    client_ = std::make_unique<Client>(*server_);
}

void TestStandinRegistration::cleanupTestCase() {
    client_.reset();
    server_.reset();
}

void TestStandinRegistration::init() {
    QVERIFY(server_->resetState());
    QVERIFY(server_->clearFaults());
}

void TestStandinRegistration::readyLineAndEnvironment() {
    QVERIFY(server_->baseUrlText().startsWith(QStringLiteral("https://127.0.0.1:")));
    QVERIFY(server_->baseUrlText().endsWith(QLatin1Char('/')));
    QVERIFY(server_->port() > 0);
    QVERIFY(server_->output().contains(QStringLiteral("STANDIN_READY port=%1 ").arg(server_->port())));
    QVERIFY(QFile::exists(server_->caFile()));
    server_->exportEnvironment();
    QCOMPARE(qEnvironmentVariable(StandinServer::kBaseUrlVariable), server_->baseUrlText());
    QCOMPARE(qEnvironmentVariable(StandinServer::kCaFileVariable), server_->caFile());
    StandinServer::clearEnvironment();
    QVERIFY(qEnvironmentVariable(StandinServer::kBaseUrlVariable).isEmpty());
}

void TestStandinRegistration::verifyCredentialsAcceptsTheRightPasswordOnly() {
    const QString uuid = Client::newUuid();
    Reply r = client_->verifyCredentials(QStringLiteral("demo"), QStringLiteral("Demo#2026"), uuid);
    QCOMPARE(r.status, 200);
    QCOMPARE(r.resultObject().value(QStringLiteral("flagValid")), QJsonValue(true));
    QVERIFY(r.resultObject().value(QStringLiteral("textReason")).isString());

    r = client_->verifyCredentials(QStringLiteral("demo"), QStringLiteral("demo#2026"), uuid);
    QCOMPARE(r.status, 200);
    QCOMPARE(r.resultObject().value(QStringLiteral("flagValid")), QJsonValue(false));

    r = client_->verifyCredentials(QStringLiteral("nobody"), QStringLiteral("Demo#2026"), uuid);
    QCOMPARE(r.status, 200);
    QCOMPARE(r.resultObject().value(QStringLiteral("flagValid")), QJsonValue(false));

    r = client_->send("GET", kVerify, Client::registrationHeaders(QStringLiteral("demo"), uuid));
    QCOMPARE(r.status, 400);
    QCOMPARE(r.statusMessage, QByteArray("err.missing_parameter"));
}

void TestStandinRegistration::userNameMatchesWithoutRegardToCase() {
    // The application upper-cases the portal user name in the caller record.
    const Reply r =
        client_->verifyCredentials(QStringLiteral("RUI.ALMEIDA"), QStringLiteral("Rui#2026"), Client::newUuid());
    QCOMPARE(r.resultObject().value(QStringLiteral("flagValid")), QJsonValue(true));
}

void TestStandinRegistration::callerRecordIsRequired() {
    Reply r = client_->send("GET", kParams, {});
    QCOMPARE(r.status, 400);
    QCOMPARE(r.statusMessage, QByteArray("err.invalid_callerinfo"));
    r = client_->send("GET", kParams, {{"callerinfo", "{not json"}, {"Authorization", ""}});
    QCOMPARE(r.statusMessage, QByteArray("err.invalid_callerinfo"));
    r = client_->send(
        "GET", kParams,
        {{"callerinfo",
          "{\"idUserEntity\":0,\"userName\":\"DEMO\",\"systemId\":\"apptidewatch\",\"systemUUID\":\"x\"}"}});
    QCOMPARE(r.statusMessage, QByteArray("err.invalid_callerinfo"));  // idUserEntity must be a string
    r = client_->send(
        "GET", kParams,
        {{"callerinfo", Client::callerInfo(QStringLiteral("0"), QStringLiteral("DEMO"), QStringLiteral("x"))
                            .replace("apptidewatch", "otherapp")}});
    QCOMPARE(r.statusMessage, QByteArray("err.invalid_callerinfo"));
}

void TestStandinRegistration::getParamsAnswersTheSingleEnvelope() {
    const Reply r =
        client_->send("GET", kParams, Client::registrationHeaders(QStringLiteral("demo"), Client::newUuid()));
    QCOMPARE(r.status, 200);
    QCOMPARE(r.statusMessage, QByteArray("ok"));
    QVERIFY(r.contentType.startsWith("application/json"));
    const QJsonObject data = r.resultObject();
    QVERIFY(data.value(QStringLiteral("maxRegisterValidDays")).isDouble());
    QCOMPARE(data.value(QStringLiteral("maxRegisterValidDays")).toInt(), 90);
    QCOMPARE(data.value(QStringLiteral("maxAppThreads")).toInt(), 10);
    QCOMPARE(data.value(QStringLiteral("txtOperRegistration")).toString(),
             QStringLiteral("Registo da aplicação Keelbook"));
    // A wrong method is refused.
    const Reply put =
        client_->send("PUT", kParams, Client::registrationHeaders(QStringLiteral("demo"), Client::newUuid()));
    QCOMPARE(put.status, 405);
}

void TestStandinRegistration::requestPinWritesTheCodeAndAnswersItsValidity() {
    QFile::remove(server_->codeFile());
    const QDateTime before = QDateTime::currentDateTime();
    const Reply r = client_->requestPin(QStringLiteral("demo"), Client::newUuid(), "SMS", "15");
    QCOMPARE(r.status, 200);
    const QString code = server_->lastCode();
    QVERIFY2(QRegularExpression(QStringLiteral("^\\d{6}$")).match(code).hasMatch(), qPrintable(code));
    QVERIFY(server_->output().contains(QStringLiteral("CODE %1 for demo by SMS").arg(code)));
    const QJsonObject data = r.resultObject();
    QVERIFY(data.value(QStringLiteral("pinNum")).isString());
    QVERIFY(!data.value(QStringLiteral("pinNum")).toString().contains(code));  // the code goes by SMS only
    const QDateTime validity = QDateTime::fromString(data.value(QStringLiteral("validadData")).toString(),
                                                     QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    QVERIFY(validity.isValid());
    QVERIFY(qAbs(before.secsTo(validity) - 15 * 60) < 10);
    QCOMPARE(server_->control("GET", QStringLiteral("lastCode")).value(QStringLiteral("code")).toString(), code);
}

void TestStandinRegistration::requestPinRefusesBadHeaders() {
    const QString uuid = Client::newUuid();
    QCOMPARE(client_->requestPin(QStringLiteral("demo"), uuid, "FAX").status, 400);
    QCOMPARE(client_->requestPin(QStringLiteral("demo"), uuid, "EMAIL", "zero").status, 400);
    const Reply unknown = client_->requestPin(QStringLiteral("nobody"), uuid);
    QCOMPARE(unknown.status, 404);
    QCOMPARE(unknown.statusMessage, QByteArray("err.user_not_found"));
}

void TestStandinRegistration::registrationChecksTheCode() {
    const QString uuid = Client::newUuid();
    QCOMPARE(client_->requestPin(QStringLiteral("demo"), uuid).status, 200);
    const QString code = server_->lastCode();
    const QString wrong = code == QLatin1String("000000") ? QStringLiteral("000001") : QStringLiteral("000000");
    Reply r = client_->registerApp(QStringLiteral("demo"), QStringLiteral("Demo#2026"), uuid, wrong);
    QCOMPARE(r.status, 400);
    QCOMPARE(r.statusMessage, QByteArray("err.pin_invalid"));
    r = client_->registerApp(QStringLiteral("demo"), QStringLiteral("Demo#2026"), uuid, QString());
    QCOMPARE(r.statusMessage, QByteArray("err.pin_invalid"));
    // A wrong password is refused before the code is looked at.
    r = client_->registerApp(QStringLiteral("demo"), QStringLiteral("nope"), uuid, code);
    QCOMPARE(r.status, 401);
    QCOMPARE(r.statusMessage, QByteArray("err.invalid_credentials"));
    // The code still works after the failures.
    r = client_->registerApp(QStringLiteral("demo"), QStringLiteral("Demo#2026"), uuid, code);
    QCOMPARE(r.status, 200);
}

void TestStandinRegistration::registrationRefusesAnExpiredCode() {
    const QString uuid = Client::newUuid();
    QCOMPARE(client_->requestPin(QStringLiteral("demo"), uuid, "EMAIL", "1").status, 200);
    const QString code = server_->lastCode();
    QVERIFY(server_->advanceClock(61));
    Reply r = client_->registerApp(QStringLiteral("demo"), QStringLiteral("Demo#2026"), uuid, code);
    QCOMPARE(r.status, 400);
    QCOMPARE(r.statusMessage, QByteArray("err.pin_expired"));
    // A wrong code stays "invalid", not "expired".
    r = client_->registerApp(QStringLiteral("demo"), QStringLiteral("Demo#2026"), uuid,
                             code == QLatin1String("123456") ? QStringLiteral("654321") : QStringLiteral("123456"));
    QCOMPARE(r.statusMessage, QByteArray("err.pin_invalid"));
}

void TestStandinRegistration::codeIsForOneUseAndTheLatestOnly() {
    const QString uuid = Client::newUuid();
    QCOMPARE(client_->requestPin(QStringLiteral("demo"), uuid).status, 200);
    const QString first = server_->lastCode();
    QCOMPARE(client_->requestPin(QStringLiteral("demo"), uuid).status, 200);
    const QString second = server_->lastCode();
    if (first != second) {
        const Reply old = client_->registerApp(QStringLiteral("demo"), QStringLiteral("Demo#2026"), uuid, first);
        QCOMPARE(old.statusMessage, QByteArray("err.pin_invalid"));
    }
    QCOMPARE(client_->registerApp(QStringLiteral("demo"), QStringLiteral("Demo#2026"), uuid, second).status, 200);
    const Reply again = client_->registerApp(QStringLiteral("demo"), QStringLiteral("Demo#2026"), uuid, second);
    QCOMPARE(again.statusMessage, QByteArray("err.pin_invalid"));
    // A code belongs to its user.
    QCOMPARE(client_->requestPin(QStringLiteral("rui.almeida"), uuid).status, 200);
    const Reply other =
        client_->registerApp(QStringLiteral("demo"), QStringLiteral("Demo#2026"), uuid, server_->lastCode());
    QCOMPARE(other.statusMessage, QByteArray("err.pin_invalid"));
}

void TestStandinRegistration::registrationAnswersTokenAndUserData() {
    const QString uuid = Client::newUuid();
    QCOMPARE(client_->requestPin(QStringLiteral("demo"), uuid).status, 200);
    const Reply r =
        client_->registerApp(QStringLiteral("demo"), QStringLiteral("Demo#2026"), uuid, server_->lastCode(), "30");
    QCOMPARE(r.status, 200);
    const QJsonObject data = r.resultObject();
    QVERIFY(data.value(QStringLiteral("authorizToken")).toString().size() >= 100);
    const QDateTime valid = QDateTime::fromString(data.value(QStringLiteral("authorizValidDate")).toString(),
                                                  QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    QVERIFY(qAbs(QDateTime::currentDateTime().daysTo(valid) - 30) <= 1);
    const QJsonObject user = data.value(QStringLiteral("userData")).toObject();
    QCOMPARE(user.value(QStringLiteral("idUser")), QJsonValue(QStringLiteral("U0010231")));
    QVERIFY(user.value(QStringLiteral("idUserEntity")).isDouble());
    QCOMPARE(user.value(QStringLiteral("idUserEntity")).toInteger(), 10231);
    QCOMPARE(user.value(QStringLiteral("txtName")), QJsonValue(QStringLiteral("Joana Marques Ferreira")));
    QCOMPARE(user.value(QStringLiteral("txtEmail")), QJsonValue(QStringLiteral("joana.ferreira@example.pt")));
    QCOMPARE(user.value(QStringLiteral("txtPhone")), QJsonValue(QStringLiteral("912345678")));
}

void TestStandinRegistration::validDaysIsCappedByTheParameters() {
    const QString uuid = Client::newUuid();
    QCOMPARE(client_->requestPin(QStringLiteral("demo"), uuid).status, 200);
    const Reply r =
        client_->registerApp(QStringLiteral("demo"), QStringLiteral("Demo#2026"), uuid, server_->lastCode(), "400");
    const QDateTime valid = QDateTime::fromString(
        r.resultObject().value(QStringLiteral("authorizValidDate")).toString(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    QVERIFY(qAbs(QDateTime::currentDateTime().daysTo(valid) - 90) <= 1);
    QCOMPARE(client_->registerApp(QStringLiteral("demo"), QStringLiteral("Demo#2026"), uuid, QStringLiteral("1"), "x")
                 .status,
             400);
}

void TestStandinRegistration::tokenIsBoundToTheInstallation() {
    Account demo;
    QVERIFY(client_->signIn(kDemo, &demo));
    const Headers list = {{"docNumListLocal", "[]"}, {"docSelector", "D"}};
    QCOMPARE(client_->call(demo, "GET", kImport, list).status, 200);

    Account otherInstallation = demo;
    otherInstallation.systemUUID = Client::newUuid();
    Reply r = client_->call(otherInstallation, "GET", kImport, list);
    QCOMPARE(r.status, 401);
    QCOMPARE(r.statusMessage, QByteArray("err.existing_appuuid_needs_renewal"));

    Account otherUser = demo;
    otherUser.idUserEntity = QStringLiteral("10457");
    otherUser.idUser = QStringLiteral("U0010457");
    QCOMPARE(client_->call(otherUser, "GET", kImport, list).statusMessage,
             QByteArray("err.existing_appuuid_needs_renewal"));

    Account noToken = demo;
    noToken.token.clear();
    QCOMPARE(client_->call(noToken, "GET", kImport, list).statusMessage,
             QByteArray("err.existing_appuuid_needs_renewal"));
    Account unknownToken = demo;
    unknownToken.token = QStringLiteral("x") + demo.token;
    QCOMPARE(client_->call(unknownToken, "GET", kImport, list).statusMessage,
             QByteArray("err.existing_appuuid_needs_renewal"));

    // Every signed-in endpoint checks the token, the PDF content included.
    Account bad = demo;
    bad.token = QStringLiteral("nope");
    for (const auto& [method, path] : QList<QPair<QByteArray, QString>>{{"GET", kUpdate},
                                                                        {"GET", kMetadata},
                                                                        {"GET", kContent + QStringLiteral("700101")},
                                                                        {"GET", kNotif},
                                                                        {"GET", kPedidos},
                                                                        {"PUT", kShare},
                                                                        {"PUT", kRevoke},
                                                                        {"PUT", kReject}}) {
        const Reply refused = client_->call(bad, method, path);
        QCOMPARE(refused.status, 401);
        QCOMPARE(refused.statusMessage, QByteArray("err.existing_appuuid_needs_renewal"));
    }
}

void TestStandinRegistration::registeringAgainRenewsTheInstallation() {
    Account first;
    QVERIFY(client_->signIn(kDemo, &first));
    Account elsewhere;
    QVERIFY(client_->signIn(kDemo, &elsewhere));  // another installation of the same user
    Account second;
    QVERIFY(client_->signIn(kRui, &second, first.systemUUID));  // a change of user on the first one
    const Headers list = {{"docNumListLocal", "[]"}, {"docSelector", "D"}};
    QCOMPARE(client_->call(first, "GET", kImport, list).statusMessage,
             QByteArray("err.existing_appuuid_needs_renewal"));
    QCOMPARE(client_->call(second, "GET", kImport, list).status, 200);
    QCOMPARE(client_->call(elsewhere, "GET", kImport, list).status, 200);
}

void TestStandinRegistration::expiredTokensNeedRenewal() {
    Account demo, rui;
    QVERIFY(client_->signIn(kDemo, &demo));
    QVERIFY(client_->signIn(kRui, &rui));
    QVERIFY(server_->expireTokens(QStringLiteral("demo")));
    QCOMPARE(client_->call(demo, "GET", kNotif, {{"lastNotifId", "231656"}}).statusMessage,
             QByteArray("err.existing_appuuid_needs_renewal"));
    QCOMPARE(client_->call(rui, "GET", kNotif, {{"lastNotifId", "231656"}}).status, 200);
    QVERIFY(server_->expireTokens());
    QCOMPARE(client_->call(rui, "GET", kNotif, {{"lastNotifId", "231656"}}).statusMessage,
             QByteArray("err.existing_appuuid_needs_renewal"));
    // A new registration of the installation works again.
    QVERIFY(client_->signIn(kDemo, &demo, demo.systemUUID));
    QCOMPARE(client_->call(demo, "GET", kNotif, {{"lastNotifId", "231656"}}).status, 200);
}

void TestStandinRegistration::tokenExpiresWithTheClock() {
    const QString uuid = Client::newUuid();
    QCOMPARE(client_->requestPin(QStringLiteral("demo"), uuid).status, 200);
    const Reply reg =
        client_->registerApp(QStringLiteral("demo"), QStringLiteral("Demo#2026"), uuid, server_->lastCode(), "2");
    Account demo{QStringLiteral("demo"),
                 QStringLiteral("Demo#2026"),
                 uuid,
                 QStringLiteral("U0010231"),
                 QStringLiteral("10231"),
                 reg.resultObject().value(QStringLiteral("authorizToken")).toString(),
                 QStringLiteral("234590815")};
    QVERIFY(server_->advanceClock(24 * 3600));
    QCOMPARE(client_->call(demo, "GET", kNotif, {{"lastNotifId", "231656"}}).status, 200);
    QVERIFY(server_->advanceClock(24 * 3600 + 60));
    QCOMPARE(client_->call(demo, "GET", kNotif, {{"lastNotifId", "231656"}}).statusMessage,
             QByteArray("err.existing_appuuid_needs_renewal"));
}

void TestStandinRegistration::callerUserNameMustBeTheUserId() {
    Account demo;
    QVERIFY(client_->signIn(kDemo, &demo));
    Account portalName = demo;
    portalName.idUser = QStringLiteral("demo");  // the signed-in record carries idUser, not the portal name
    const Reply r = client_->call(portalName, "GET", kNotif, {{"lastNotifId", "231656"}});
    QCOMPARE(r.status, 400);
    QCOMPARE(r.statusMessage, QByteArray("err.invalid_callerinfo"));
}

void TestStandinRegistration::headerNamesMatchWithoutRegardToCase() {
    Account demo;
    QVERIFY(client_->signIn(kDemo, &demo));
    const Reply r = client_->send("GET", kImport,
                                  {{"CALLERINFO", Client::callerInfo(demo.idUserEntity, demo.idUser, demo.systemUUID)},
                                   {"authorization", demo.token.toUtf8()},
                                   {"DOCNUMLISTLOCAL", "[]"},
                                   {"docselector", "P"}});
    QCOMPARE(r.status, 200);
    QCOMPARE(r.totalRecs(), 2);
}

void TestStandinRegistration::tokenTtlOption() {
    StandinServer shortLived({QStringLiteral("--token-ttl"), QStringLiteral("2"), QStringLiteral("--fixed-code"),
                              QStringLiteral("424242"), QStringLiteral("--token-length"), QStringLiteral("3000")});
    QVERIFY2(shortLived.isRunning(), qPrintable(shortLived.errorString()));
    Client client(shortLived);
    Account demo;
    QVERIFY(client.signIn(kDemo, &demo));
    QCOMPARE(shortLived.lastCode(), QStringLiteral("424242"));
    QCOMPARE(demo.token.size(), 3000);
    QCOMPARE(client.call(demo, "GET", kNotif, {{"lastNotifId", "231656"}}).status, 200);
    QVERIFY(shortLived.advanceClock(3));
    QCOMPARE(client.call(demo, "GET", kNotif, {{"lastNotifId", "231656"}}).statusMessage,
             QByteArray("err.existing_appuuid_needs_renewal"));
}

void TestStandinRegistration::resetCanKeepTheRegistrations() {
    Account demo;
    QVERIFY(client_->signIn(kDemo, &demo));
    const Headers list = {{"docNumListLocal", "[]"}, {"docSelector", "P"}};
    QCOMPARE(client_->reject(demo, QStringLiteral("700901")).status, 200);
    QCOMPARE(client_->call(demo, "GET", kImport, list).totalRecs(), 1);
    QVERIFY(server_->resetState(true));
    QCOMPARE(client_->call(demo, "GET", kImport, list).totalRecs(), 2);  // the seed's shares are back
    QVERIFY(server_->resetState());
    QCOMPARE(client_->call(demo, "GET", kImport, list).statusMessage, QByteArray("err.existing_appuuid_needs_renewal"));
}

QTEST_GUILESS_MAIN(TestStandinRegistration)
#include "tst_standin_registration.moc"
