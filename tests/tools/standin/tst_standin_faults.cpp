// The stand-in's fault injection: delays, refusals, bad bodies, cut and dropped connections,
// expired tokens; set through the control route and on the command line.
#include "standin_client.h"
#include "standin_server.h"

#include <QStringDecoder>
#include <QtTest>

using namespace standin_test;
using tw::test::StandinServer;

class TestStandinFaults : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void refusalWithStatusAndMessage();
    void refusalChangesNothing();
    void renewalFault();
    void expireTokenFault();
    void timesAfterAndMatch();
    void wildcardEndpoint();
    void delayHoldsTheAnswer();
    void delayBeyondTheClientTimeOut();
    void malformedBody();
    void wrongTypeBody();
    void nonUtf8Body();
    void otherBodies();
    void recordFields_data();
    void recordFields();
    void repeatedRecords();
    void unaskedDocuments();
    void deflatedBody();
    void chunkedBody();
    void statusMessageOnASuccess();
    void cutConnectionInTheBody();
    void stalledBody();
    void droppedConnection();
    void invalidFaultsAreRefused();
    void faultsFromTheCommandLine();
    void badCommandLineFault();

private:
    std::unique_ptr<StandinServer> server_;
    std::unique_ptr<Client> client_;
    Account demo_;
};

void TestStandinFaults::initTestCase() {
    server_ = std::make_unique<StandinServer>();
    QVERIFY2(server_->isRunning(), qPrintable(server_->errorString()));
    client_ = std::make_unique<Client>(*server_);
}

void TestStandinFaults::cleanupTestCase() {
    client_.reset();
    server_.reset();
}

void TestStandinFaults::init() {
    QVERIFY(server_->clearFaults());
    QVERIFY(server_->resetState());
    QVERIFY(client_->signIn(kDemo, &demo_));
}

void TestStandinFaults::refusalWithStatusAndMessage() {
    QVERIFY(server_->setFault(
        QStringLiteral("listDocsToImport"),
        {{QStringLiteral("status"), 500}, {QStringLiteral("statusmessage"), QStringLiteral("err.internal")}}));
    const Reply r = client_->importList(demo_, {}, "D");
    QCOMPARE(r.status, 500);
    QCOMPARE(r.statusMessage, QByteArray("err.internal"));
    QVERIFY(r.answered);
    // Other endpoints are untouched.
    QCOMPARE(client_->metadata(demo_, {QStringLiteral("CIM-PT-2019-004512")}).status, 200);
    // A refusal without a message sends no "statusmessage".
    QVERIFY(server_->clearFaults());
    QVERIFY(server_->setFault(QStringLiteral("getDocContent"), {{QStringLiteral("status"), 404}}));
    const Reply pdf = client_->call(demo_, "GET", kContent + QStringLiteral("700101"));
    QCOMPARE(pdf.status, 404);
    QVERIFY(pdf.statusMessage.isNull());  // no header at all
    // An explicitly empty message is sent as an empty header.
    QVERIFY(server_->clearFaults());
    QVERIFY(server_->setFault(QStringLiteral("getDocContent"),
                              {{QStringLiteral("status"), 500}, {QStringLiteral("statusmessage"), QString()}}));
    const Reply empty = client_->call(demo_, "GET", kContent + QStringLiteral("700101"));
    QCOMPARE(empty.status, 500);
    QVERIFY(empty.statusMessage.isEmpty());
}

void TestStandinFaults::refusalChangesNothing() {
    QVERIFY(server_->setFault(QStringLiteral("createDocumentShare"),
                              {{QStringLiteral("status"), 409},
                               {QStringLiteral("statusmessage"), QStringLiteral("err.document_share_duplicated")}}));
    const Reply r = client_->share(demo_, QStringLiteral("700101"), QString::fromLatin1(kAna.nif), false);
    QCOMPARE(r.statusMessage, QByteArray("err.document_share_duplicated"));
    Account ana;
    QVERIFY(client_->signIn(kAna, &ana));
    QCOMPARE(client_->importList(ana, {}, "P").totalRecs(), 0);
}

void TestStandinFaults::renewalFault() {
    QVERIFY(server_->setFault(QStringLiteral("listNotifLatest"), {{QStringLiteral("renewal"), true}}));
    const Reply r = client_->call(demo_, "GET", kNotif, {{"lastNotifId", "231656"}});
    QCOMPARE(r.status, 401);
    QCOMPARE(r.statusMessage, QByteArray("err.existing_appuuid_needs_renewal"));
    // With another status, as the application must handle it on any status.
    QVERIFY(server_->clearFaults());
    QVERIFY(server_->setFault(QStringLiteral("listNotifLatest"),
                              {{QStringLiteral("renewal"), true}, {QStringLiteral("status"), 500}}));
    QCOMPARE(client_->call(demo_, "GET", kNotif, {{"lastNotifId", "231656"}}).status, 500);
    // The token itself stays valid.
    QVERIFY(server_->clearFaults());
    QCOMPARE(client_->call(demo_, "GET", kNotif, {{"lastNotifId", "231656"}}).status, 200);
}

void TestStandinFaults::expireTokenFault() {
    // The token ends at the third metadata request, as in the middle of a chunked import.
    QVERIFY(server_->setFault(QStringLiteral("listDocsMetadata"),
                              {{QStringLiteral("expireToken"), true}, {QStringLiteral("after"), 2}}));
    QCOMPARE(client_->metadata(demo_, {QStringLiteral("CIM-PT-2019-004512")}).status, 200);
    QCOMPARE(client_->metadata(demo_, {QStringLiteral("CIM-PT-2019-004512")}).status, 200);
    const Reply r = client_->metadata(demo_, {QStringLiteral("CIM-PT-2019-004512")});
    QCOMPARE(r.status, 401);
    QCOMPARE(r.statusMessage, QByteArray("err.existing_appuuid_needs_renewal"));
    // For good: every later call needs the renewal too.
    QVERIFY(server_->clearFaults());
    QCOMPARE(client_->call(demo_, "GET", kContent + QStringLiteral("700101")).statusMessage,
             QByteArray("err.existing_appuuid_needs_renewal"));
}

void TestStandinFaults::timesAfterAndMatch() {
    QVERIFY(server_->setFault(QStringLiteral("getDocContent"), {{QStringLiteral("status"), 503},
                                                                {QStringLiteral("times"), 1},
                                                                {QStringLiteral("after"), 1},
                                                                {QStringLiteral("match"), QStringLiteral("id=7002")}}));
    auto fetch = [&](const char* id) { return client_->call(demo_, "GET", kContent + QLatin1String(id)).status; };
    QCOMPARE(fetch("700101"), 200);  // no match
    QCOMPARE(fetch("700201"), 200);  // the first match passes (after 1)
    QCOMPARE(fetch("700202"), 503);  // the second is refused
    QCOMPARE(fetch("700203"), 200);  // only once
    QCOMPARE(fetch("700202"), 200);
    const QJsonArray faults =
        server_->control("GET", QStringLiteral("faults")).value(QStringLiteral("faults")).toArray();
    QCOMPARE(faults.size(), 1);
    QCOMPARE(faults.at(0).toObject().value(QStringLiteral("seen")).toInt(), 2);
}

void TestStandinFaults::wildcardEndpoint() {
    QVERIFY(server_->setFault(QStringLiteral("*"), {{QStringLiteral("status"), 502}}));
    QVERIFY(server_->setFault(QStringLiteral("getParams"), {{QStringLiteral("status"), 418}}));
    QCOMPARE(client_->importList(demo_, {}, "D").status, 502);
    QCOMPARE(
        client_->send("GET", kParams, Client::registrationHeaders(QStringLiteral("demo"), Client::newUuid())).status,
        418);
    QVERIFY(server_->clearFaults(QStringLiteral("*")));
    QCOMPARE(client_->importList(demo_, {}, "D").status, 200);
}

void TestStandinFaults::delayHoldsTheAnswer() {
    QVERIFY(server_->setFault(QStringLiteral("listPedidos"), {{QStringLiteral("delay"), 1500}}));
    const Reply r = client_->call(
        demo_, "GET", kPedidos,
        {{"pedidoCrit", "{\"pedStartDate\":\"2022-01-01 00:00:59\",\"pedEndDate\":\"2022-12-02 00:00:59\"}"}});
    QCOMPARE(r.status, 200);
    QVERIFY2(r.elapsedMs >= 1400, qPrintable(QString::number(r.elapsedMs)));
    QCOMPARE(r.totalRecs(), 7);
}

void TestStandinFaults::delayBeyondTheClientTimeOut() {
    // The application gives up after 60 s; a delay of 65 s leaves it without an answer.
    QVERIFY(server_->setFault(QStringLiteral("listDocsToImport"), {{QStringLiteral("delay"), 65000}}));
    const Reply r =
        client_->send("GET", kImport,
                      Client::signedInHeaders(demo_) + Headers{{"docNumListLocal", "[]"}, {"docSelector", "D"}}, 1500);
    QVERIFY(r.timedOut);
    QVERIFY(!r.answered);
    // The server goes on serving other requests meanwhile.
    QCOMPARE(client_->metadata(demo_, {QStringLiteral("CIM-PT-2019-004512")}).status, 200);
}

void TestStandinFaults::malformedBody() {
    QVERIFY(
        server_->setFault(QStringLiteral("listDocsMetadata"), {{QStringLiteral("body"), QStringLiteral("malformed")}}));
    const Reply r = client_->metadata(demo_, {QStringLiteral("CIM-PT-2019-004512")});
    QCOMPARE(r.status, 200);
    QJsonParseError error;
    QJsonDocument::fromJson(r.body, &error);
    QVERIFY(error.error != QJsonParseError::NoError);
    QVERIFY(!r.body.isEmpty());
}

void TestStandinFaults::wrongTypeBody() {
    QVERIFY(
        server_->setFault(QStringLiteral("listDocsToImport"), {{QStringLiteral("body"), QStringLiteral("wrongtype")}}));
    const Reply r = client_->importList(demo_, {}, "D");
    QCOMPARE(r.status, 200);
    QVERIFY(r.isJsonObject());
    const QJsonObject counts = r.json().value(QStringLiteral("recordCount")).toObject();
    QVERIFY(counts.value(QStringLiteral("listedRecs")).isString());
    const QJsonObject item = r.resultList().at(0).toObject();
    QVERIFY(item.value(QStringLiteral("docNum")).isDouble());
    QVERIFY(item.value(QStringLiteral("docId")).isString());

    QVERIFY(server_->setFault(QStringLiteral("verifyCredentials"),
                              {{QStringLiteral("body"), QStringLiteral("wrongtype")}}));
    const Reply check =
        client_->verifyCredentials(QStringLiteral("demo"), QStringLiteral("Demo#2026"), Client::newUuid());
    QVERIFY(check.resultObject().value(QStringLiteral("flagValid")).isString());
}

void TestStandinFaults::nonUtf8Body() {
    QVERIFY(server_->setFault(QStringLiteral("getParams"), {{QStringLiteral("body"), QStringLiteral("nonutf8")}}));
    const Reply r =
        client_->send("GET", kParams, Client::registrationHeaders(QStringLiteral("demo"), Client::newUuid()));
    QCOMPARE(r.status, 200);
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = decoder.decode(r.body);
    QVERIFY(decoder.hasError());
    QVERIFY(text.contains(QStringLiteral("maxAppThreads")));
}

void TestStandinFaults::otherBodies() {
    QVERIFY(server_->setFault(QStringLiteral("listNotifLatest"),
                              {{QStringLiteral("body"), QStringLiteral("notobject")}, {QStringLiteral("times"), 1}}));
    Reply r = client_->call(demo_, "GET", kNotif, {{"lastNotifId", "231656"}});
    QVERIFY(QJsonDocument::fromJson(r.body).isArray());
    QVERIFY(server_->setFault(QStringLiteral("listNotifLatest"),
                              {{QStringLiteral("body"), QStringLiteral("empty")}, {QStringLiteral("times"), 1}}));
    r = client_->call(demo_, "GET", kNotif, {{"lastNotifId", "231656"}});
    QCOMPARE(r.status, 200);
    QVERIFY(r.body.isEmpty());
    QVERIFY(server_->setFault(QStringLiteral("listNotifLatest"),
                              {{QStringLiteral("body"), QStringLiteral("html")}, {QStringLiteral("times"), 1}}));
    r = client_->call(demo_, "GET", kNotif, {{"lastNotifId", "231656"}});
    QVERIFY(r.contentType.startsWith("text/html"));
    QVERIFY(server_->setFault(
        QStringLiteral("listNotifLatest"),
        {{QStringLiteral("bodyText"), QStringLiteral("{\"resultData\":null}")}, {QStringLiteral("times"), 1}}));
    r = client_->call(demo_, "GET", kNotif, {{"lastNotifId", "231656"}});
    QCOMPARE(r.body, QByteArray("{\"resultData\":null}"));
    // Spent faults leave the normal answer.
    QCOMPARE(client_->call(demo_, "GET", kNotif, {{"lastNotifId", "231656"}}).totalRecs(), 6);
}

void TestStandinFaults::recordFields_data() {
    QTest::addColumn<QJsonObject>("fault");
    QTest::addColumn<QJsonValue>("value");  // undefined: the field is absent
    QTest::newRow("removed") << QJsonObject{{"field", "docDataFinalValidade"}} << QJsonValue(QJsonValue::Undefined);
    QTest::newRow("null") << QJsonObject{{"field", "docDataFinalValidade"}, {"fieldValue", "null"}} << QJsonValue();
    QTest::newRow("empty text") << QJsonObject{{"field", "docDataFinalValidade"}, {"fieldValue", "\"\""}}
                                << QJsonValue(QString());
    QTest::newRow("a number") << QJsonObject{{"field", "docIdDownload"}, {"fieldValue", "0"}} << QJsonValue(0);
    QTest::newRow("bare text") << QJsonObject{{"field", "docDataFinalValidade"}, {"fieldValue", "soon"}}
                               << QJsonValue(QStringLiteral("soon"));
}

void TestStandinFaults::recordFields() {
    QFETCH(QJsonObject, fault);
    QFETCH(QJsonValue, value);
    QVERIFY(server_->setFault(QStringLiteral("listDocsMetadata"), fault));
    const QJsonArray records =
        client_->metadata(demo_, {QStringLiteral("CIM-PT-2019-004512"), QStringLiteral("CMED-2025-087331")})
            .resultList();
    QCOMPARE(records.size(), 2);
    const QString field = fault.value(QStringLiteral("field")).toString();
    for (const QJsonValue& record : records) {
        QCOMPARE(record.toObject().contains(field), !value.isUndefined());
        if (!value.isUndefined()) QCOMPARE(record.toObject().value(field), value);
        QVERIFY(record.toObject().contains(QStringLiteral("docNum")));  // the rest stays
    }
}

void TestStandinFaults::repeatedRecords() {
    const Headers crit{{"pedidoCrit", R"({"pedStartDate":"2000-01-01 00:00:00","pedEndDate":"2099-12-31 23:59:59"})"}};
    const int requests = int(client_->call(demo_, "GET", kPedidos, crit).resultList().size());
    QVERIFY(requests > 0);
    QVERIFY(server_->setFault(QStringLiteral("listPedidos"), {{QStringLiteral("repeat"), 3}}));
    const QJsonArray repeated = client_->call(demo_, "GET", kPedidos, crit).resultList();
    QCOMPARE(repeated.size(), 3 * requests);
    QCOMPARE(repeated.at(0), repeated.at(2));
    QVERIFY(repeated.at(2) != repeated.at(3) || requests == 1);
}

void TestStandinFaults::unaskedDocuments() {
    QVERIFY(server_->setFault(QStringLiteral("listDocsMetadata"), {{QStringLiteral("unasked"), 2}}));
    const QJsonArray records = client_->metadata(demo_, {QStringLiteral("CIM-PT-2019-004512")}).resultList();
    QCOMPARE(records.size(), 3);
    QCOMPARE(records.at(0).toObject().value(QStringLiteral("docNum")).toString(), QStringLiteral("CIM-PT-2019-004512"));
    QSet<QString> numbers;
    for (const QJsonValue& record : records)
        numbers.insert(record.toObject().value(QStringLiteral("docNum")).toString());
    QCOMPARE(numbers.size(), 3);
}

void TestStandinFaults::deflatedBody() {
    QVERIFY(server_->setFault(QStringLiteral("getParams"), {{QStringLiteral("body"), QStringLiteral("deflated")},
                                                            {QStringLiteral("size"), 100000}}));
    const Reply r =
        client_->send("GET", kParams, Client::registrationHeaders(QStringLiteral("demo"), Client::newUuid()));
    QCOMPARE(r.status, 200);
    // Qt inflates it: the text as made, of four letters.
    QCOMPARE(r.body.size(), 100000);
    for (const char letter : r.body) QVERIFY(letter == 'a' || letter == 'c' || letter == 'g' || letter == 't');
    // On the wire it is compressed, far shorter than the text.
    QByteArray request = "GET /" + kParams.toUtf8() + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n";
    for (const auto& [name, value] : Client::registrationHeaders(QStringLiteral("demo"), Client::newUuid()))
        request += name + ": " + value + "\r\n";
    const RawExchange raw = rawExchange(*server_, request + "\r\n");
    QVERIFY2(raw.answer.startsWith("HTTP/1.1 200"), raw.answer.left(200).constData());
    QVERIFY(raw.answer.contains("\r\nContent-Encoding: deflate\r\n"));
    QVERIFY2(raw.answer.size() < 50000, qPrintable(QString::number(raw.answer.size())));
}

void TestStandinFaults::chunkedBody() {
    QVERIFY(server_->setFault(QStringLiteral("getParams"),
                              {{QStringLiteral("body"), QStringLiteral("chunked")}, {QStringLiteral("size"), 200000}}));
    const Reply r =
        client_->send("GET", kParams, Client::registrationHeaders(QStringLiteral("demo"), Client::newUuid()));
    QCOMPARE(r.status, 200);
    QCOMPARE(r.body.size(), 200000);
    for (const char letter : r.body) QVERIFY(letter == 'a' || letter == 'c' || letter == 'g' || letter == 't');
    // On the wire: in chunks, with no length announced.
    QByteArray request = "GET /" + kParams.toUtf8() + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n";
    for (const auto& [name, value] : Client::registrationHeaders(QStringLiteral("demo"), Client::newUuid()))
        request += name + ": " + value + "\r\n";
    const RawExchange raw = rawExchange(*server_, request + "\r\n");
    const qsizetype headEnd = raw.answer.indexOf("\r\n\r\n");
    QVERIFY2(raw.answer.startsWith("HTTP/1.1 200") && headEnd > 0, raw.answer.left(200).constData());
    const QByteArray head = raw.answer.left(headEnd + 2);
    QVERIFY(head.contains("\r\nTransfer-Encoding: chunked\r\n"));
    QVERIFY(!head.contains("Content-Length"));
    QVERIFY(raw.answer.sliced(headEnd + 4).startsWith("10000\r\n"));  // 64 KB a chunk
    QVERIFY(raw.answer.endsWith("\r\n0\r\n\r\n"));
}

void TestStandinFaults::statusMessageOnASuccess() {
    QVERIFY(server_->setFault(QStringLiteral("createDocumentShare"), {{QStringLiteral("omitStatusMessage"), true}}));
    const Reply r = client_->share(demo_, QStringLiteral("700101"), QString::fromLatin1(kAna.nif), false);
    QCOMPARE(r.status, 200);
    QVERIFY(r.statusMessage.isNull());
    // The share was made (the endpoint ran).
    Account ana;
    QVERIFY(client_->signIn(kAna, &ana));
    QCOMPARE(client_->importList(ana, {}, "P").totalRecs(), 1);
}

void TestStandinFaults::cutConnectionInTheBody() {
    QVERIFY(server_->setFault(QStringLiteral("getDocContent"), {{QStringLiteral("cut"), true}}));
    const Reply r = client_->call(demo_, "GET", kContent + QStringLiteral("700101"));
    QVERIFY(!r.answered);
    QVERIFY2(r.error != QNetworkReply::NoError, qPrintable(r.errorText));
    QVERIFY(r.body.size() < 2000);
    QVERIFY(server_->clearFaults());
    QVERIFY(server_->setFault(QStringLiteral("listDocsToImport"), {{QStringLiteral("cut"), 10}}));
    const Reply list = client_->importList(demo_, {}, "D");
    QVERIFY(list.error != QNetworkReply::NoError);
    QVERIFY(list.body.size() <= 10);
}

void TestStandinFaults::stalledBody() {
    // Half the body, then silence on an open connection: the client is still waiting when it gives up.
    QVERIFY(server_->setFault(QStringLiteral("getDocContent"),
                              {{QStringLiteral("cut"), true}, {QStringLiteral("stall"), true}}));
    const Reply r = client_->call(demo_, "GET", kContent + QStringLiteral("700101"), {}, 1500);
    QVERIFY(r.timedOut);
    QVERIFY(!r.answered);
    QCOMPARE(server_->requestLog(QStringLiteral("getDocContent")).last().fault.value(QStringLiteral("stall")).toBool(),
             true);
}

void TestStandinFaults::droppedConnection() {
    QVERIFY(server_->setFault(QStringLiteral("requestPin"), {{QStringLiteral("drop"), true}}));
    const Reply r = client_->requestPin(QStringLiteral("demo"), Client::newUuid());
    QVERIFY(!r.answered);
    QCOMPARE(r.status, 0);
    QVERIFY(r.error != QNetworkReply::NoError);
}

void TestStandinFaults::invalidFaultsAreRefused() {
    int status = 0;
    server_->control("POST", QStringLiteral("faults"), {{QStringLiteral("endpoint"), QStringLiteral("nothing")}},
                     &status);
    QCOMPARE(status, 400);
    server_->control(
        "POST", QStringLiteral("faults"),
        {{QStringLiteral("endpoint"), QStringLiteral("getParams")}, {QStringLiteral("body"), QStringLiteral("weird")}},
        &status);
    QCOMPARE(status, 400);
    server_->control(
        "POST", QStringLiteral("faults"),
        {{QStringLiteral("endpoint"), QStringLiteral("getParams")}, {QStringLiteral("colour"), QStringLiteral("red")}},
        &status);
    QCOMPARE(status, 400);
    QCOMPARE(server_->control("GET", QStringLiteral("faults")).value(QStringLiteral("faults")).toArray().size(), 0);
    server_->control("GET", QStringLiteral("nothing-here"), {}, &status);
    QCOMPARE(status, 404);
}

void TestStandinFaults::faultsFromTheCommandLine() {
    StandinServer faulty({QStringLiteral("--fault"),
                          QStringLiteral("getParams:status=503,statusmessage=err.maintenance,times=1"),
                          QStringLiteral("--fault"), QStringLiteral("verifyCredentials:delay=300,body=wrongtype")});
    QVERIFY2(faulty.isRunning(), qPrintable(faulty.errorString()));
    Client client(faulty);
    const Headers h = Client::registrationHeaders(QStringLiteral("demo"), Client::newUuid());
    Reply r = client.send("GET", kParams, h);
    QCOMPARE(r.status, 503);
    QCOMPARE(r.statusMessage, QByteArray("err.maintenance"));
    QCOMPARE(client.send("GET", kParams, h).status, 200);
    r = client.verifyCredentials(QStringLiteral("demo"), QStringLiteral("Demo#2026"), Client::newUuid());
    QVERIFY(r.elapsedMs >= 250);
    QVERIFY(r.resultObject().value(QStringLiteral("flagValid")).isString());
    QVERIFY(faulty.output().contains(QStringLiteral("fault {")));
}

void TestStandinFaults::badCommandLineFault() {
    StandinServer bad({QStringLiteral("--fault"), QStringLiteral("noSuchEndpoint:status=500")});
    QVERIFY(!bad.isRunning());
    QVERIFY2(bad.errorString().contains(QStringLiteral("unknown endpoint")), qPrintable(bad.errorString()));
}

QTEST_GUILESS_MAIN(TestStandinFaults)
#include "tst_standin_faults.moc"
