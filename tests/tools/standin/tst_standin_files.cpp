// What the stand-in leaves on disk: the state, the one-time codes and the request log readable
// by their owner alone, whatever the umask; a state that could not be saved is said so; the test
// authority can vouch for the loopback names only, and its key is gone once it has signed.
#include "standin_client.h"
#include "standin_server.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

using namespace standin_test;
using tw::test::StandinServer;

namespace {

const QString kCode = QStringLiteral("246810");

// The mode's permission bits (-1 when the path is missing).
int modeOf(const QString& path) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) return -1;
    return int(st.st_mode & 07777);
}

// Runs the stand-in with the umask that lets everyone read what it makes, unless it says otherwise.
class OpenUmask {
public:
    OpenUmask() : saved_(::umask(0)) {}
    ~OpenUmask() { ::umask(saved_); }

private:
    mode_t saved_;
};

// Code request and registration with the fixed code; the account's token, empty on failure.
QString registerDemo(Client& client, const QString& systemUUID) {
    if (client.requestPin(QStringLiteral("demo"), systemUUID).status != 200) return {};
    const Reply reg = client.registerApp(QStringLiteral("demo"), QStringLiteral("Demo#2026"), systemUUID, kCode);
    return reg.resultObject().value(QStringLiteral("authorizToken")).toString();
}

QString run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return QStringLiteral("failed: ") + process.readAll();
    return QString::fromUtf8(process.readAll());
}

}  // namespace

class TestStandinFiles : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void stateCodeAndLogAreTheOwnersAlone();
    void stateOutlivesARestart();
    void stateThatCannotBeSavedIsReported();
    void testAuthorityVouchesForLoopbackOnly();
};

void TestStandinFiles::stateCodeAndLogAreTheOwnersAlone() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString state = dir.filePath(QStringLiteral("state/kept/state.json"));
    const QString code = dir.filePath(QStringLiteral("codes/code.txt"));
    const OpenUmask open;
    StandinServer server({QStringLiteral("--state-file"), state, QStringLiteral("--code-file"), code,
                          QStringLiteral("--fixed-code"), kCode});
    QVERIFY2(server.isRunning(), qPrintable(server.errorString()));
    Client client(server);
    QVERIFY(!registerDemo(client, Client::newUuid()).isEmpty());

    QCOMPARE(modeOf(dir.filePath(QStringLiteral("state"))), 0700);
    QCOMPARE(modeOf(dir.filePath(QStringLiteral("state/kept"))), 0700);
    QCOMPARE(modeOf(dir.filePath(QStringLiteral("codes"))), 0700);
    QCOMPARE(modeOf(state), 0600);
    QCOMPARE(modeOf(code), 0600);
    QCOMPARE(modeOf(server.requestLogFile()), 0600);

    // Files that were there, open to all, are narrowed when next written.
    QVERIFY(QFile::setPermissions(code, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther | QFile::ReadGroup));
    QVERIFY(QFile::setPermissions(state, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther | QFile::ReadGroup));
    QCOMPARE(modeOf(code), 0644);
    QVERIFY(!registerDemo(client, Client::newUuid()).isEmpty());
    QCOMPARE(modeOf(code), 0600);
    QCOMPARE(modeOf(state), 0600);
}

void TestStandinFiles::stateOutlivesARestart() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QStringList arguments = {QStringLiteral("--state-file"), dir.filePath(QStringLiteral("state.json")),
                                   QStringLiteral("--fixed-code"), kCode};
    Account demo;
    demo.systemUUID = Client::newUuid();
    {
        StandinServer server(arguments);
        QVERIFY2(server.isRunning(), qPrintable(server.errorString()));
        Client client(server);
        demo.token = registerDemo(client, demo.systemUUID);
        QVERIFY(!demo.token.isEmpty());
    }
    demo.idUser = QString::fromLatin1(kDemo.idUser);
    demo.idUserEntity = QString::fromLatin1(kDemo.idUserEntity);
    StandinServer restarted(arguments);
    QVERIFY2(restarted.isRunning(), qPrintable(restarted.errorString()));
    Client client(restarted);
    QCOMPARE(client.importList(demo, {}, "D").status, 200);
}

void TestStandinFiles::stateThatCannotBeSavedIsReported() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString folder = dir.filePath(QStringLiteral("gone"));
    StandinServer server({QStringLiteral("--state-file"), folder + QStringLiteral("/state.json"),
                          QStringLiteral("--fixed-code"), kCode});
    QVERIFY2(server.isRunning(), qPrintable(server.errorString()));
    QVERIFY(QDir(folder).removeRecursively());

    // The registration stands (the state in memory goes on), and the failure is said.
    Client client(server);
    QVERIFY(!registerDemo(client, Client::newUuid()).isEmpty());
    QVERIFY2(server.output().contains(QStringLiteral("warning: the state was not saved: cannot write ") + folder),
             qPrintable(server.output()));

    // A control request that changes the state says it was not kept.
    int status = 0;
    const QJsonObject answer = server.control("POST", QStringLiteral("expireTokens"), {}, &status);
    QCOMPARE(status, 500);
    QCOMPARE(answer.value(QStringLiteral("statusmessage")).toString(), QStringLiteral("err.state_not_saved"));
}

void TestStandinFiles::testAuthorityVouchesForLoopbackOnly() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString tls = dir.filePath(QStringLiteral("tls"));
    QVERIFY(QDir().mkpath(tls));
    {
        QFile stale(tls + QStringLiteral("/ca.key"));  // as an older script left it
        QVERIFY(stale.open(QIODevice::WriteOnly));
    }
    const QString script = StandinServer::sourceDir() + QStringLiteral("/tools/standin/make_test_ca.sh");
    {
        const OpenUmask open;
        QCOMPARE(run(QStringLiteral("bash"), {script, tls + QStringLiteral("/new")}).trimmed(),
                 tls + QStringLiteral("/new/ca.pem"));
        QVERIFY(!run(QStringLiteral("bash"), {script, tls}).startsWith(QStringLiteral("failed")));
    }
    for (const QString& folder : {tls, tls + QStringLiteral("/new")}) {
        QCOMPARE(QDir(folder).entryList(QDir::Files, QDir::Name),
                 (QStringList{QStringLiteral("ca.pem"), QStringLiteral("server.key"), QStringLiteral("server.pem")}));
        QCOMPARE(modeOf(folder + QStringLiteral("/server.key")), 0600);
    }
    QCOMPARE(modeOf(tls + QStringLiteral("/new")), 0700);

    const QString constraints =
        run(QStringLiteral("openssl"),
            {QStringLiteral("x509"), QStringLiteral("-in"), tls + QStringLiteral("/ca.pem"), QStringLiteral("-noout"),
             QStringLiteral("-ext"), QStringLiteral("nameConstraints")});
    QStringList lines;
    for (const QString& line : constraints.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) lines << line.trimmed();
    QCOMPARE(lines, (QStringList{QStringLiteral("X509v3 Name Constraints: critical"), QStringLiteral("Permitted:"),
                                 QStringLiteral("DNS:localhost"), QStringLiteral("IP:127.0.0.1/255.255.255.255"),
                                 QStringLiteral("IP:0:0:0:0:0:0:0:1/FFFF:FFFF:FFFF:FFFF:FFFF:FFFF:FFFF:FFFF")}));

    // The server certificate made with it is still trusted for the loopback address.
    const QString verified =
        run(QStringLiteral("openssl"),
            {QStringLiteral("verify"), QStringLiteral("-CAfile"), tls + QStringLiteral("/ca.pem"),
             QStringLiteral("-verify_ip"), QStringLiteral("127.0.0.1"), tls + QStringLiteral("/server.pem")});
    QVERIFY2(verified.trimmed().endsWith(QStringLiteral(": OK")), qPrintable(verified));
}

QTEST_GUILESS_MAIN(TestStandinFiles)
#include "tst_standin_files.moc"
