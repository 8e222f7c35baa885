// The stand-in's request log: every request with method, path, query and headers in arrival
// order, secrets masked; large header values accepted.
#include "standin_client.h"
#include "standin_server.h"

#include <QtTest>

using namespace standin_test;
using tw::test::StandinLogEntry;
using tw::test::StandinServer;

class TestStandinLog : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void secretsAreMasked();
    void headersKeepArrivalOrderAndNames();
    void methodPathQueryAndOutcome();
    void largeHeaderValuesAreAccepted();
    void applicationHeadersAsSent();
    void faultsAreRecorded();
    void clearingTheLog();

private:
    std::unique_ptr<StandinServer> server_;
    std::unique_ptr<Client> client_;
};

void TestStandinLog::initTestCase() {
    server_ = std::make_unique<StandinServer>();
    QVERIFY2(server_->isRunning(), qPrintable(server_->errorString()));
    client_ = std::make_unique<Client>(*server_);
}

void TestStandinLog::cleanupTestCase() {
    client_.reset();
    server_.reset();
}

void TestStandinLog::init() {
    QVERIFY(server_->resetState());
    QVERIFY(server_->clearFaults());
    QVERIFY(server_->clearRequestLog());
}

void TestStandinLog::secretsAreMasked() {
    Account demo;
    QVERIFY(client_->signIn(kDemo, &demo));
    QVERIFY(client_->verifyCredentials(QStringLiteral("demo"), QStringLiteral("Demo#2026"), demo.systemUUID).answered);
    QCOMPARE(client_->importList(demo, {}, "D").status, 200);

    const QList<StandinLogEntry> log = server_->requestLog();
    QCOMPARE(log.size(), 4);
    const StandinLogEntry pin = log.at(0);
    QCOMPARE(pin.endpoint, QStringLiteral("requestPin"));
    QVERIFY(pin.hasHeader(QStringLiteral("Authorization")));
    QCOMPARE(pin.header(QStringLiteral("Authorization")), QString());  // empty stays empty
    const StandinLogEntry reg = log.at(1);
    QCOMPARE(reg.endpoint, QStringLiteral("register"));
    QCOMPARE(reg.header(QStringLiteral("userPassword")), QStringLiteral("***"));
    QCOMPARE(reg.header(QStringLiteral("pinNum")), QStringLiteral("***"));
    QCOMPARE(reg.header(QStringLiteral("validDays")), QStringLiteral("90"));
    QCOMPARE(log.at(2).header(QStringLiteral("userPassword")), QStringLiteral("***"));
    QCOMPARE(log.at(3).header(QStringLiteral("authorization")), QStringLiteral("***"));

    // No secret reaches the log file at all.
    QFile file(server_->requestLogFile());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    QVERIFY(!text.contains(demo.token.toUtf8()));
    QVERIFY(!text.contains("Demo#2026"));
    QVERIFY(!text.contains(server_->lastCode().toUtf8()));
    QVERIFY(text.contains(demo.systemUUID.toUtf8()));  // the caller record is not a secret
}

void TestStandinLog::headersKeepArrivalOrderAndNames() {
    const QByteArray request =
        "GET /TALVERN_MobAPI/rest/acesso/app/getParams/apptidewatch?x=1&y=%C3%A7 HTTP/1.1\r\n"
        "Host: 127.0.0.1\r\n"
        "zeta: 1\r\n"
        "CallerInfo: " +
        Client::callerInfo(QStringLiteral("0"), QStringLiteral("demo"), QStringLiteral("u-1")) +
        "\r\n"
        "authorization: \r\n"
        "Alpha:   padded value  \r\n"
        "zeta: 2\r\n"
        "PINNUM: 123456\r\n"
        "Connection: close\r\n"
        "\r\n";
    const QByteArray answer = rawExchange(*server_, request).answer;
    QVERIFY2(answer.startsWith("HTTP/1.1 200 OK"), answer.constData());
    QVERIFY(answer.contains("statusmessage: ok"));
    const QList<StandinLogEntry> log = server_->requestLog();
    QCOMPARE(log.size(), 1);
    const StandinLogEntry e = log.first();
    QCOMPARE(e.headerNames(),
             (QStringList{QStringLiteral("Host"), QStringLiteral("zeta"), QStringLiteral("CallerInfo"),
                          QStringLiteral("authorization"), QStringLiteral("Alpha"), QStringLiteral("zeta"),
                          QStringLiteral("PINNUM"), QStringLiteral("Connection")}));
    QCOMPARE(e.headers.at(1).second, QStringLiteral("1"));
    QCOMPARE(e.headers.at(5).second, QStringLiteral("2"));
    QCOMPARE(e.header(QStringLiteral("alpha")), QStringLiteral("padded value"));
    QCOMPARE(e.header(QStringLiteral("pinnum")), QStringLiteral("***"));
    QCOMPARE(e.query, QStringLiteral("x=1&y=%C3%A7"));
}

void TestStandinLog::methodPathQueryAndOutcome() {
    Account demo;
    QVERIFY(client_->signIn(kDemo, &demo));
    QVERIFY(server_->clearRequestLog());
    QCOMPARE(client_->call(demo, "GET", kContent + QStringLiteral("700201")).status, 200);
    QCOMPARE(client_->call(demo, "GET", kContent + QStringLiteral("700903")).status, 403);
    QCOMPARE(client_->send("GET", QStringLiteral("TALVERN_MobAPI/rest/nowhere"), {}).status, 404);
    const QList<StandinLogEntry> log = server_->requestLog();
    QCOMPARE(log.size(), 3);
    QCOMPARE(log.at(0).method, QStringLiteral("GET"));
    QCOMPARE(log.at(0).path, QStringLiteral("/TALVERN_MobAPI/rest/tidewatch/docinfo/getDocContent"));
    QCOMPARE(log.at(0).query, QStringLiteral("id=700201"));
    QCOMPARE(log.at(0).endpoint, QStringLiteral("getDocContent"));
    QCOMPARE(log.at(0).status, 200);
    QCOMPARE(log.at(0).bodySize, 0);
    QCOMPARE(log.at(1).status, 403);
    QCOMPARE(log.at(1).statusMessage, QStringLiteral("err.document_access_denied"));
    QCOMPARE(log.at(2).endpoint, QString());
    QVERIFY(log.at(0).seq < log.at(1).seq);
    QCOMPARE(server_->requestLog(QStringLiteral("getDocContent")).size(), 2);
}

void TestStandinLog::largeHeaderValuesAreAccepted() {
    Account demo;
    QVERIFY(client_->signIn(kDemo, &demo));
    QStringList local;
    for (int i = 0; i < 20000; ++i) local << QStringLiteral("LOCAL-%1").arg(i, 8, 10, QLatin1Char('0'));
    local << QStringLiteral("CIM-PT-2019-004512");
    const QByteArray header = Client::jsonList(local);
    QVERIFY(header.size() > 300 * 1024);
    const Reply r = client_->importList(demo, local, "D");
    QCOMPARE(r.status, 200);
    QCOMPARE(r.totalRecs(), 21);
    const StandinLogEntry e = server_->requestLog(QStringLiteral("listDocsToImport")).last();
    QCOMPARE(e.header(QStringLiteral("docNumListLocal")).size(), header.size());

    // A docInfoCompact of about a megabyte.
    QByteArray compact = "[";
    for (int i = 0; i < 15000; ++i)
        compact +=
            "{\"docNum\":\"LOCAL-" + QByteArray::number(i) + "\",\"docDataUltimaAtual\":\"2020-01-01 00:00:00\"},";
    compact += "{\"docNum\":\"CIM-PT-2019-004512\",\"docDataUltimaAtual\":\"2020-01-01 00:00:00\"}]";
    const Reply update = client_->call(demo, "GET", kUpdate, {{"docInfoCompact", compact}});
    QCOMPARE(update.status, 200);
    QCOMPARE(update.totalRecs(), 1);
}

void TestStandinLog::applicationHeadersAsSent() {
    Account demo;
    QVERIFY(client_->signIn(kDemo, &demo));
    QVERIFY(server_->clearRequestLog());
    QCOMPARE(client_->importList(demo, {QStringLiteral("A-1"), QStringLiteral("B-2")}, "P").status, 200);
    const StandinLogEntry e = server_->requestLog().first();
    // The order in which the client added them: caller record, token, then the operation's own.
    const QStringList names = e.headerNames();
    const qsizetype ci = names.indexOf(QStringLiteral("callerinfo"));
    QVERIFY(ci >= 0);
    QCOMPARE(names.indexOf(QStringLiteral("Authorization")), ci + 1);
    QCOMPARE(names.indexOf(QStringLiteral("docNumListLocal")), ci + 2);
    QCOMPARE(names.indexOf(QStringLiteral("docSelector")), ci + 3);
    QCOMPARE(e.header(QStringLiteral("docNumListLocal")), QStringLiteral("[\"A-1\",\"B-2\"]"));
    QCOMPARE(
        e.header(QStringLiteral("callerinfo")),
        QStringLiteral(
            "{\"idUserEntity\":\"10231\",\"userName\":\"U0010231\",\"language\":\"en\",\"systemId\":\"apptidewatch\","
            "\"timestampMillis\":\"417\",\"systemUUID\":\"%1\"}")
            .arg(demo.systemUUID));
}

void TestStandinLog::faultsAreRecorded() {
    QVERIFY(server_->setFault(QStringLiteral("getParams"), {{QStringLiteral("status"), 503}}));
    QCOMPARE(
        client_->send("GET", kParams, Client::registrationHeaders(QStringLiteral("demo"), Client::newUuid())).status,
        503);
    const StandinLogEntry e = server_->requestLog().last();
    QCOMPARE(e.status, 503);
    QCOMPARE(e.fault.value(QStringLiteral("endpoint")).toString(), QStringLiteral("getParams"));
    QCOMPARE(e.fault.value(QStringLiteral("status")).toInt(), 503);
}

void TestStandinLog::clearingTheLog() {
    QVERIFY(
        client_->send("GET", kParams, Client::registrationHeaders(QStringLiteral("demo"), Client::newUuid())).answered);
    QCOMPARE(server_->requestLog().size(), 1);
    QVERIFY(server_->clearRequestLog());
    QCOMPARE(server_->requestLog().size(), 0);
    QVERIFY(
        client_->send("GET", kParams, Client::registrationHeaders(QStringLiteral("demo"), Client::newUuid())).answered);
    QCOMPARE(server_->requestLog().size(), 1);
    // Control requests are not logged.
    server_->control("GET", QStringLiteral("health"));
    QCOMPARE(server_->requestLog().size(), 1);
}

QTEST_GUILESS_MAIN(TestStandinLog)
#include "tst_standin_log.moc"
