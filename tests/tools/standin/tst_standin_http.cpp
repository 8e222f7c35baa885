// The stand-in's HTTP reading: a request whose framing two readers could take differently is
// refused and the connection closed, so nothing sent after it is read as another request; sizes
// are judged before they are computed; what a client can make it hold (header bytes, connections,
// what it sends while an answer is delayed) is bounded.
#include "standin_client.h"
#include "standin_server.h"

#include <QSslSocket>
#include <QtTest>

#include <memory>
#include <vector>

using namespace standin_test;
using tw::test::StandinServer;

namespace {

// A request the stand-in answers with 200 when it reads it as one.
QByteArray head(const QByteArray& extraHeaders, const QByteArray& version = "HTTP/1.1") {
    return "GET /TALVERN_MobAPI/rest/acesso/app/getParams/apptidewatch " + version +
           "\r\n"
           "Host: 127.0.0.1\r\n"
           "callerinfo: " +
           Client::callerInfo(QStringLiteral("0"), QStringLiteral("demo"), QStringLiteral("u-1")) + "\r\n" +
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
    void headerSectionCap_data();
    void headerSectionCap();
    void connectionsBeyondTheCapAreClosed();
    void whatArrivesWhileAnAnswerIsDelayedStaysWithTheClient();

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
    QTest::newRow("chunks") << head(chunked) + "5;note=1\r\nhello\r\n3 ;x\r\nabc\r\n0\r\nTrailer: x\r\n\r\n" +
                                   kFollowing
                            << ok2 << QByteArray("ok");

    // The body limit is 16 MiB (0x1000000).
    QTest::newRow("chunk beyond the limit") << head(chunked) + "1000001\r\n" + kFollowing << tooLarge << largeMessage;
    QTest::newRow("chunk beyond what is left")
        << head(chunked) + "8\r\n12345678\r\nFFFFF9\r\n" + kFollowing << tooLarge << largeMessage;
    QTest::newRow("chunk size near 2^63")
        << head(chunked) + "7FFFFFFFFFFFFFFF\r\n" + kFollowing << tooLarge << largeMessage;
    QTest::newRow("chunk size past 64 bits")
        << head(chunked) + "100000000000000000005\r\n" + kFollowing << tooLarge << largeMessage;
    QTest::newRow("chunk size with a sign")
        << head(chunked) + "+5\r\nhello\r\n0\r\n\r\n" + kFollowing << bad << badMessage;
    QTest::newRow("chunk size before a space")
        << head(chunked) + "5 \r\nhello\r\n0\r\n\r\n" + kFollowing << bad << badMessage;
    QTest::newRow("chunk size after a space")
        << head(chunked) + " 5\r\nhello\r\n0\r\n\r\n" + kFollowing << bad << badMessage;
    QTest::newRow("chunk size not hex") << head(chunked) + "5g\r\nhello\r\n0\r\n\r\n" + kFollowing << bad << badMessage;
    QTest::newRow("chunk longer than its size")
        << head(chunked) + "5\r\nhello!!0\r\n\r\n" + kFollowing << bad << badMessage;

    QTest::newRow("length and chunked") << head("Content-Length: 5\r\n" + chunked) + "0\r\n\r\n" + kFollowing << bad
                                        << badMessage;
    QTest::newRow("chunked and length") << head(chunked + "Content-Length: 5\r\n") + "0\r\n\r\n" + kFollowing << bad
                                        << badMessage;
    QTest::newRow("two lengths") << head("Content-Length: 0\r\nContent-Length: 5\r\n") + "hello" + kFollowing << bad
                                 << badMessage;
    QTest::newRow("two equal lengths") << head("Content-Length: 5\r\ncontent-length: 5\r\n") + "hello" + kFollowing
                                       << bad << badMessage;
    QTest::newRow("length with a sign") << head("Content-Length: +5\r\n") + "hello" + kFollowing << bad << badMessage;
    QTest::newRow("length as a list") << head("Content-Length: 5, 5\r\n") + "hello" + kFollowing << bad << badMessage;
    QTest::newRow("length beyond the limit")
        << head("Content-Length: 16777217\r\n") + kFollowing << tooLarge << largeMessage;
    QTest::newRow("length past 64 bits") << head("Content-Length: 100000000000000000005\r\n") + kFollowing << tooLarge
                                         << largeMessage;
    QTest::newRow("two codings") << head(chunked + chunked) + "0\r\n\r\n" + kFollowing << bad << badMessage;
    QTest::newRow("coding in HTTP/1.0") << head(chunked, "HTTP/1.0") + "0\r\n\r\n" + kFollowing << bad << badMessage;
    QTest::newRow("unknown coding") << head("Transfer-Encoding: gzip, chunked\r\n") + "0\r\n\r\n" + kFollowing
                                    << QByteArrayList{"HTTP/1.1 501 Not Implemented"}
                                    << QByteArray("err.transfer_coding_not_supported");

    QTest::newRow("space before a colon") << head("Content-Length : 5\r\n") + "hello" + kFollowing << bad << badMessage;
    QTest::newRow("tab before a colon") << head("Transfer-Encoding\t: chunked\r\n") + "0\r\n\r\n" + kFollowing << bad
                                        << badMessage;
    QTest::newRow("carriage return in a value") << head("X-Note: a\rb\r\n") + kFollowing << bad << badMessage;

    // Lines end with CR LF only; a folded value is not unfolded.
    QByteArray bareHead = head({});
    bareHead.replace("\r\n", "\n");
    QTest::newRow("head of bare line feeds") << bareHead + kFollowing << bad << badMessage;
    QTest::newRow("one bare line feed") << head("X-Note: a\nX-Other: b\r\n") + kFollowing << bad << badMessage;
    QTest::newRow("bare line feed ending the head") << head({}).chopped(2) + "\n" + kFollowing << bad << badMessage;
    QTest::newRow("bare line feed before the head") << "\n" + kFollowing << bad << badMessage;
    QTest::newRow("folded with a space") << head("X-Note: a\r\n b\r\n") + kFollowing << bad << badMessage;
    QTest::newRow("folded with a tab") << head("X-Note: a\r\n\tb\r\n") + kFollowing << bad << badMessage;
    QTest::newRow("folded length") << head("Content-Length:\r\n 5\r\n") + "hello" + kFollowing << bad << badMessage;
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

void TestStandinHttp::headerSectionCap_data() {
    QTest::addColumn<int>("fill");
    QTest::addColumn<QByteArrayList>("answers");
    // The cap below is 8 KiB for the whole head; the rest of the head is about 600 bytes.
    QTest::newRow("within") << 6 * 1024 << QByteArrayList{"HTTP/1.1 200 OK"};
    QTest::newRow("beyond, ended") << 9 * 1024 << QByteArrayList{"HTTP/1.1 431 Request Header Fields Too Large"};
    QTest::newRow("beyond, never ended") << -(9 * 1024)
                                         << QByteArrayList{"HTTP/1.1 431 Request Header Fields Too Large"};
}

void TestStandinHttp::headerSectionCap() {
    QFETCH(int, fill);
    QFETCH(QByteArrayList, answers);
    StandinServer capped({QStringLiteral("--max-header-bytes"), QStringLiteral("8K")});
    QVERIFY2(capped.isRunning(), qPrintable(capped.errorString()));
    const QByteArray filled = "X-Fill: " + QByteArray(qAbs(fill), 'a') + "\r\nConnection: close\r\n";
    // A head that never ends is judged on what has come, without waiting for the rest.
    const QByteArray request = fill > 0 ? head(filled) : head(filled).chopped(2);
    QCOMPARE(statusLines(rawExchange(capped, request).answer), answers);
}

void TestStandinHttp::connectionsBeyondTheCapAreClosed() {
    StandinServer capped({QStringLiteral("--max-connections"), QStringLiteral("3")});
    QVERIFY2(capped.isRunning(), qPrintable(capped.errorString()));
    const auto connectEncrypted = [&capped] {
        auto socket = std::make_unique<QSslSocket>();
        socket->setSslConfiguration(capped.sslConfiguration());
        socket->connectToHostEncrypted(QStringLiteral("127.0.0.1"), capped.port());
        return socket;
    };
    std::vector<std::unique_ptr<QSslSocket>> held;
    for (int i = 0; i < 3; ++i) {
        held.push_back(connectEncrypted());
        QVERIFY2(held.back()->waitForEncrypted(10000), qPrintable(held.back()->errorString()));
    }
    // One more is closed unanswered; the held ones still serve.
    const auto refused = connectEncrypted();
    QVERIFY(!refused->waitForEncrypted(10000));
    held.front()->write(kFollowing);
    QByteArray answer;
    while (held.front()->waitForReadyRead(10000)) answer += held.front()->readAll();
    QCOMPARE(statusLines(answer), QByteArrayList{"HTTP/1.1 200 OK"});

    // A closed connection frees its place.
    held.front()->abort();
    held.erase(held.begin());
    QTRY_COMPARE_WITH_TIMEOUT(statusLines(rawExchange(capped, kFollowing).answer), QByteArrayList{"HTTP/1.1 200 OK"},
                              10000);
}

void TestStandinHttp::whatArrivesWhileAnAnswerIsDelayedStaysWithTheClient() {
    QVERIFY(server_->setFault(QStringLiteral("getParams"),
                              {{QStringLiteral("delay"), 4000}, {QStringLiteral("times"), 1}}));
    QSslSocket socket;
    socket.setSslConfiguration(server_->sslConfiguration());
    socket.connectToHostEncrypted(QStringLiteral("127.0.0.1"), server_->port());
    QVERIFY(socket.waitForEncrypted(10000));
    socket.write(head({}));
    // Then a head that goes on and on, while the answer to the first request is held back.
    constexpr qint64 kSent = 64 * 1024 * 1024;
    socket.write("GET / HTTP/1.1\r\nX-Fill: " + QByteArray(kSent, 'a'));
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 2500) socket.waitForBytesWritten(100);
    const qint64 taken = kSent - socket.bytesToWrite() - socket.encryptedBytesToWrite();
    // The kernel's buffers on both ends hold a few MiB; the stand-in itself no more than it reads
    // ahead.
    QVERIFY2(taken < 16 * 1024 * 1024, qPrintable(QStringLiteral("%1 bytes taken").arg(taken)));

    QByteArray answer;
    while (statusLines(answer).isEmpty() && socket.waitForReadyRead(10000)) answer += socket.readAll();
    QCOMPARE(statusLines(answer).value(0), QByteArray("HTTP/1.1 200 OK"));
    QVERIFY(server_->clearFaults());
}

QTEST_GUILESS_MAIN(TestStandinHttp)
#include "tst_standin_http.moc"
