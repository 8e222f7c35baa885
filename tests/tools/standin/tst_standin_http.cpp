// The stand-in's HTTP reading: a request whose framing two readers could take differently is
// refused and the connection closed, so nothing sent after it is read as another request; sizes
// are judged before they are computed.
#include "standin_client.h"
#include "standin_server.h"

#include <QtTest>

using namespace standin_test;
using tw::test::StandinServer;

namespace {

// A request the stand-in answers with 200 when it reads it as one.
QByteArray head(const QByteArray& extraHeaders, const QByteArray& version = "HTTP/1.1") {
    return "GET /TALVERN_MobAPI/rest/acesso/app/getParams/apptidewatch " + version + "\r\n"
           "Host: 127.0.0.1\r\n"
           "callerinfo: " + Client::callerInfo(QStringLiteral("0"), QStringLiteral("demo"), QStringLiteral("u-1")) + "\r\n" +
           extraHeaders + "\r\n";
}

// Sent after each request: answered only when the connection is still read.
const QByteArray kFollowing = head("Connection: close\r\n");

// An answer's body does not end its last line: the next answer's status line follows at once.
QByteArrayList statusLines(const QByteArray& answer) {
    QByteArrayList lines;
    for (qsizetype at = answer.indexOf("HTTP/1.1 "); at >= 0; at = answer.indexOf("HTTP/1.1 ", at + 1))
        lines << answer.mid(at, answer.indexOf("\r\n", at) - at);
    return lines;
}

QByteArray statusMessage(const QByteArray& answer) {
    for (const QByteArray& line : answer.split('\n'))
        if (line.startsWith("statusmessage: ")) return line.mid(15).trimmed();
    return {};
}

}  // namespace

class TestStandinHttp : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();

    void framing_data();
    void framing();

private:
    std::unique_ptr<StandinServer> server_;
};

void TestStandinHttp::initTestCase() {
    server_ = std::make_unique<StandinServer>();
    QVERIFY2(server_->isRunning(), qPrintable(server_->errorString()));
}

void TestStandinHttp::cleanupTestCase() { server_.reset(); }

void TestStandinHttp::framing_data() {
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<QByteArrayList>("answers");  // status lines, in order
    QTest::addColumn<QByteArray>("message");      // "statusmessage" of the first answer

    const QByteArray chunked = "Transfer-Encoding: chunked\r\n";
    const QByteArrayList ok2 = {"HTTP/1.1 200 OK", "HTTP/1.1 200 OK"};
    const QByteArrayList bad = {"HTTP/1.1 400 Bad Request"};
    const QByteArrayList tooLarge = {"HTTP/1.1 413 Content Too Large"};
    const QByteArray badMessage = "err.bad_request";
    const QByteArray largeMessage = "err.request_body_too_large";

    // Sound requests, for comparison: both answered.
    QTest::newRow("length") << head("Content-Length: 5\r\n") + "hello" + kFollowing << ok2 << QByteArray("ok");
    QTest::newRow("chunks") << head(chunked) + "5;note=1\r\nhello\r\n3 ;x\r\nabc\r\n0\r\nTrailer: x\r\n\r\n" + kFollowing
                            << ok2 << QByteArray("ok");

    // The body limit is 16 MiB (0x1000000).
    QTest::newRow("chunk beyond the limit") << head(chunked) + "1000001\r\n" + kFollowing << tooLarge << largeMessage;
    QTest::newRow("chunk beyond what is left") << head(chunked) + "8\r\n12345678\r\nFFFFF9\r\n" + kFollowing << tooLarge << largeMessage;
    QTest::newRow("chunk size near 2^63") << head(chunked) + "7FFFFFFFFFFFFFFF\r\n" + kFollowing << tooLarge << largeMessage;
    QTest::newRow("chunk size past 64 bits") << head(chunked) + "100000000000000000005\r\n" + kFollowing << tooLarge << largeMessage;
    QTest::newRow("chunk size with a sign") << head(chunked) + "+5\r\nhello\r\n0\r\n\r\n" + kFollowing << bad << badMessage;
    QTest::newRow("chunk size before a space") << head(chunked) + "5 \r\nhello\r\n0\r\n\r\n" + kFollowing << bad << badMessage;
    QTest::newRow("chunk size after a space") << head(chunked) + " 5\r\nhello\r\n0\r\n\r\n" + kFollowing << bad << badMessage;
    QTest::newRow("chunk size not hex") << head(chunked) + "5g\r\nhello\r\n0\r\n\r\n" + kFollowing << bad << badMessage;
    QTest::newRow("chunk longer than its size") << head(chunked) + "5\r\nhello!!0\r\n\r\n" + kFollowing << bad << badMessage;

    QTest::newRow("length and chunked") << head("Content-Length: 5\r\n" + chunked) + "0\r\n\r\n" + kFollowing << bad << badMessage;
    QTest::newRow("chunked and length") << head(chunked + "Content-Length: 5\r\n") + "0\r\n\r\n" + kFollowing << bad << badMessage;
    QTest::newRow("two lengths") << head("Content-Length: 0\r\nContent-Length: 5\r\n") + "hello" + kFollowing << bad << badMessage;
    QTest::newRow("two equal lengths") << head("Content-Length: 5\r\ncontent-length: 5\r\n") + "hello" + kFollowing << bad << badMessage;
    QTest::newRow("length with a sign") << head("Content-Length: +5\r\n") + "hello" + kFollowing << bad << badMessage;
    QTest::newRow("length as a list") << head("Content-Length: 5, 5\r\n") + "hello" + kFollowing << bad << badMessage;
    QTest::newRow("length beyond the limit") << head("Content-Length: 16777217\r\n") + kFollowing << tooLarge << largeMessage;
    QTest::newRow("length past 64 bits") << head("Content-Length: 100000000000000000005\r\n") + kFollowing << tooLarge << largeMessage;
    QTest::newRow("two codings") << head(chunked + chunked) + "0\r\n\r\n" + kFollowing << bad << badMessage;
    QTest::newRow("coding in HTTP/1.0") << head(chunked, "HTTP/1.0") + "0\r\n\r\n" + kFollowing << bad << badMessage;
    QTest::newRow("unknown coding") << head("Transfer-Encoding: gzip, chunked\r\n") + "0\r\n\r\n" + kFollowing
                                    << QByteArrayList{"HTTP/1.1 501 Not Implemented"} << QByteArray("err.transfer_coding_not_supported");

    QTest::newRow("space before a colon") << head("Content-Length : 5\r\n") + "hello" + kFollowing << bad << badMessage;
    QTest::newRow("tab before a colon") << head("Transfer-Encoding\t: chunked\r\n") + "0\r\n\r\n" + kFollowing << bad << badMessage;
    QTest::newRow("carriage return in a value") << head("X-Note: a\rb\r\n") + kFollowing << bad << badMessage;
}

void TestStandinHttp::framing() {
    QFETCH(QByteArray, request);
    QFETCH(QByteArrayList, answers);
    QFETCH(QByteArray, message);
    const RawExchange exchange = rawExchange(*server_, request);
    QCOMPARE(statusLines(exchange.answer), answers);
    QCOMPARE(statusMessage(exchange.answer), message);
    QVERIFY(exchange.closed);
    // The stand-in still serves the next connection.
    QCOMPARE(statusLines(rawExchange(*server_, kFollowing).answer), QByteArrayList{"HTTP/1.1 200 OK"});
}

QTEST_GUILESS_MAIN(TestStandinHttp)
#include "tst_standin_http.moc"
