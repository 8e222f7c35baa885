// A test program that dies (an abort, a crash, ctest's time-out) after it has started the stand-in
// and a child of its own: ctest, run for real on a one-test list, reports it failed within seconds
// and nothing the test started is left running.
#include "standin_server.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <csignal>
#include <cstdio>
#include <cstdlib>

namespace {

// The time-out the one-test list gives its child: the stand-in's certificates and start come first.
constexpr int kChildTimeoutSeconds = 40;

// In the child, as a test program that fails: the stand-in and a child that shares its output (as
// the kill tests' children do), then the end asked for.
[[noreturn]] void runChild(const QString& how) {
    tw::test::StandinServer standin;
    if (!standin.isRunning()) {
        std::fprintf(stderr, "%s\n", qPrintable(standin.errorString()));
        std::exit(3);
    }
    auto* sleeper = new QProcess;
    sleeper->setProcessChannelMode(QProcess::ForwardedChannels);
    sleeper->start(QStringLiteral("sleep"), {QStringLiteral("600")});
    sleeper->waitForStarted();
    std::printf("CHILD_READY\n");
    std::fflush(stdout);
    if (how == QLatin1String("abort")) std::abort();
    if (how == QLatin1String("crash")) std::raise(SIGSEGV);
    for (;;) QThread::sleep(60);
}

// The processes whose environment names root as their test folder's parent.
QList<qint64> processesUnder(const QString& root) {
    const QByteArray marker = "TIDEWATCH_TEST_ROOT=" + QFile::encodeName(root);
    QList<qint64> found;
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool isPid = false;
        const qint64 pid = entry.toLongLong(&isPid);
        if (!isPid || pid == QCoreApplication::applicationPid()) continue;
        QFile environ(QStringLiteral("/proc/%1/environ").arg(entry));
        if (!environ.open(QIODevice::ReadOnly)) continue;
        for (const QByteArray& variable : environ.readAll().split('\0'))
            if (variable.startsWith(marker)) {
                found << pid;
                break;
            }
    }
    return found;
}

}  // namespace

class TestRunTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void aFailedTestLeavesNothingRunning_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("keyring");
        QTest::addColumn<QString>("reported");
        QTest::newRow("abort") << QStringLiteral("abort") << false << QStringLiteral("***Failed");
        QTest::newRow("crash") << QStringLiteral("crash") << false << QStringLiteral("***Failed");
        QTest::newRow("abort in a D-Bus session with a keyring")
            << QStringLiteral("abort") << true << QStringLiteral("***Failed");
        QTest::newRow("time-out in a D-Bus session with a keyring")
            << QStringLiteral("hang") << true << QStringLiteral("***Timeout");
    }

    void aFailedTestLeavesNothingRunning() {
        QFETCH(QString, how);
        QFETCH(bool, keyring);
        QFETCH(QString, reported);
        QTemporaryDir list;
        QVERIFY(list.isValid());
        const QString runner = tw::test::StandinServer::sourceDir() + QStringLiteral("/tests/support/run_test.sh");
        QStringList command{runner};
        if (keyring) command << QStringLiteral("--keyring");
        command << QCoreApplication::applicationFilePath() << QStringLiteral("--child") << how;
        QString quoted;
        for (const QString& word : command) quoted += QStringLiteral(" \"%1\"").arg(word);
        QFile tests(list.filePath(QStringLiteral("CTestTestfile.cmake")));
        QVERIFY(tests.open(QIODevice::WriteOnly));
        tests.write(QStringLiteral("add_test(child%1)\nset_tests_properties(child PROPERTIES TIMEOUT %2)\n")
                        .arg(quoted)
                        .arg(kChildTimeoutSeconds)
                        .toUtf8());
        tests.close();
        // The runner makes the child's test folder here: every process of the child's names it.
        const QString temporary = list.filePath(QStringLiteral("tmp"));
        QVERIFY(QDir().mkpath(temporary));

        QProcess ctest;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("TMPDIR"), temporary);
        ctest.setProcessEnvironment(environment);
        ctest.setProcessChannelMode(QProcess::MergedChannels);
        QElapsedTimer took;
        took.start();
        ctest.start(QStringLiteral("ctest"), {QStringLiteral("--test-dir"), list.path(), QStringLiteral("-V")});
        // ctest ends when the last holder of its output pipe has ended, not when the test has.
        const bool ended = ctest.waitForFinished((kChildTimeoutSeconds + 30) * 1000);
        const qint64 seconds = took.elapsed() / 1000;
        const QByteArray output = ctest.readAll();
        // A runner killed outright leaves the ending to its watcher, which looks twice a second.
        QList<qint64> left = processesUnder(temporary);
        for (int look = 0; look < 20 && !left.isEmpty(); ++look) {
            QThread::msleep(100);
            left = processesUnder(temporary);
        }
        for (const qint64 pid : left) ::kill(pid_t(pid), SIGKILL);
        if (!ended) ctest.kill();

        QVERIFY2(ended, output.constData());
        QVERIFY2(output.contains("CHILD_READY"), output.constData());
        QVERIFY2(ctest.exitCode() != 0, output.constData());
        // An abort or a crash is told as such, not as the time-out it would have become.
        QVERIFY2(output.contains(reported.toUtf8()), output.constData());
        QVERIFY2(seconds < kChildTimeoutSeconds + 10, qPrintable(QString::number(seconds)));
        QVERIFY2(left.isEmpty(), qPrintable(QStringLiteral("left running: %1 processes").arg(left.size())));
        QTRY_VERIFY2(QDir(temporary).isEmpty(), "the child's test folder was left behind");
    }
};

int main(int argc, char** argv) {
    if (argc > 2 && QByteArray(argv[1]) == "--child") {
        QCoreApplication app(argc, argv);
        runChild(QString::fromLocal8Bit(argv[2]));
    }
    QCoreApplication app(argc, argv);
    TestRunTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_run_test.moc"
