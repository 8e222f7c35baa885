// The built program started a second time while it runs, traced with strace: the second start
// loads no application library and opens nothing in the data folder but the lock (so no database,
// no repair of its journal, no keyring), asks the running copy for its window and ends with 0;
// where it cannot ask, it says why, on the console and in a window (on an X server of its own),
// and ends with an error once the user has closed that window. The running copy goes on.
#include "standin_server.h"
#include "traced_process.h"
#include "utils/single_copy.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <unistd.h>

#include <csignal>

using tw::test::mapsOf;
using tw::test::openedFiles;

class TestSecondStart : public QObject {
    Q_OBJECT

    std::unique_ptr<tw::test::StandinServer> server_;
    QProcess first_;
    const QString program_ = QStringLiteral(TW_PROGRAM_FILE);
    const QString applicationLibrary_ = QFileInfo(program_).absolutePath() + QStringLiteral("/data/app.so");
    const QString secureStorage_ =
        QFileInfo(program_).absolutePath() + QStringLiteral("/lib/" TW_SECURE_STORAGE_PLUGIN_FILE);
    const QString dataFolder_ = qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/tidewatch");
    const QString lock_ = tw::SingleCopy::lockPath();
    const QString socket_ = tw::SingleCopy::socketPath();

    void prepare(QProcess& started) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(tw::test::StandinServer::kBaseUrlVariable), server_->baseUrlText());
        environment.insert(QString::fromLatin1(tw::test::StandinServer::kCaFileVariable), server_->caFile());
        environment.insert(QStringLiteral("TIDEWATCH_PROBE_HOST"), QStringLiteral("localhost"));
        started.setProcessEnvironment(environment);
        started.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    }

private Q_SLOTS:
    void initTestCase() {
        for (const char* tool : {"strace", "xvfb-run", "xdotool"})
            QVERIFY2(!QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty(),
                     qPrintable(QStringLiteral("%1 is needed (scripts/deps)").arg(QString::fromLatin1(tool))));
        QVERIFY(lock_.startsWith(dataFolder_ + u'/'));
        server_ = std::make_unique<tw::test::StandinServer>();
        QVERIFY2(server_->isRunning(), qPrintable(server_->errorString()));
        // The first copy, up to its splash's reading of the keyring: it runs as a user would see it.
        prepare(first_);
        first_.start(program_, {});
        QVERIFY(first_.waitForStarted(10000));
        QTRY_VERIFY_WITH_TIMEOUT(mapsOf(first_.processId()).contains(secureStorage_), 90000);
        QVERIFY(mapsOf(first_.processId()).contains(applicationLibrary_));
        QVERIFY(QFile::exists(lock_));
        QVERIFY(QFile::exists(socket_));
    }

    void cleanupTestCase() {
        if (first_.state() != QProcess::NotRunning) {
            first_.terminate();
            if (!first_.waitForFinished(30000)) first_.kill();
        }
        server_.reset();
    }

    void aSecondStartOpensNothingAndEnds_data() {
        QTest::addColumn<bool>("socketGone");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("said");
        QTest::newRow("the running copy is asked for its window")
            << false << 0
            << QStringLiteral("tidewatch is already running: it was asked to bring its window to the front");
        QTest::newRow("the running copy's socket is gone")
            << true << 1
            << QStringLiteral(
                   "tidewatch is already running (process %1 on %2 holds %3), but it could not be asked for its "
                   "window through %4: its socket is missing")
                   .arg(QString::number(first_.processId()), QSysInfo::machineHostName(), lock_, socket_);
    }
    void aSecondStartOpensNothingAndEnds() {
        QFETCH(bool, socketGone);
        QFETCH(int, exitCode);
        QFETCH(QString, said);
        if (socketGone) QVERIFY(QFile::remove(socket_));

        QTemporaryDir traces;
        QVERIFY(traces.isValid());
        const QString traceFile = traces.filePath(QStringLiteral("trace"));
        QProcess second;
        prepare(second);
        second.setProcessEnvironment(tw::test::withoutLeakCheck(second.processEnvironment()));
        // A check that fails leaves nothing running behind the test: strace and the program share a
        // process group of their own.
        second.setChildProcessModifier([] { ::setpgid(0, 0); });
        const auto stopLeftover = qScopeGuard([&second] {
            if (second.state() != QProcess::NotRunning) ::kill(-pid_t(second.processId()), SIGKILL);
        });
        const QStringList tracedStart{QStringLiteral("strace"),
                                      QStringLiteral("-f"),
                                      QStringLiteral("-qq"),
                                      QStringLiteral("--seccomp-bpf"),
                                      QStringLiteral("-e"),
                                      QStringLiteral("trace=open,openat"),
                                      QStringLiteral("-o"),
                                      traceFile,
                                      program_};
        if (exitCode == 0) {
            second.start(tracedStart.first(), tracedStart.mid(1));
        } else {
            // A refused start waits for the user to close its window: shown on an X server of its
            // own, found by its title, and closed with its default button as the user would. Each
            // xdotool call may die of BadWindow when a window goes away under it (a window ended
            // while the search reads it, or the box closed by the key press before its release is
            // sent), so the search is tried until the program has ended; a start that ends
            // without the box having been found ends with 97.
            const QString closeTheBox = QStringLiteral(
                "QT_QPA_PLATFORM=xcb \"$@\" & started=$!\n"
                "shown=no\n"
                "while kill -0 $started 2>/dev/null; do\n"
                "  box=$(xdotool search --onlyvisible --name '^Keelbook$' 2>/dev/null | head -n 1)\n"
                "  if [ -n \"$box\" ]; then\n"
                "    shown=yes\n"
                "    xdotool key --window \"$box\" Return >/dev/null 2>&1\n"
                "  fi\n"
                "  sleep 0.3\n"
                "done\n"
                "wait $started; ended=$?\n"
                "[ $shown = yes ] || { echo 'no window was shown' >&2; exit 97; }\n"
                "exit $ended");
            second.start(QStringLiteral("xvfb-run"),
                         QStringList{QStringLiteral("-a"), QStringLiteral("sh"), QStringLiteral("-c"), closeTheBox,
                                     QStringLiteral("sh")} +
                             tracedStart);
        }
        QVERIFY(second.waitForFinished(60000));
        QCOMPARE(second.exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.exitCode(), exitCode);
        QCOMPARE(second.readAllStandardOutput(), said.toUtf8() + '\n');

        QFile traced(traceFile);
        QVERIFY(traced.open(QIODevice::ReadOnly));
        const QStringList opened = openedFiles(traced.readAll());
        QVERIFY(opened.contains(lock_));
        // The lock, and the guard beside it that starts which take over a lock left behind share.
        for (const QString& path : opened) {
            QVERIFY2(!path.startsWith(dataFolder_ + u'/') || path == lock_ || path == lock_ + QStringLiteral(".rmlock"),
                     qPrintable(path));
            QVERIFY2(path != applicationLibrary_ && path != secureStorage_, qPrintable(path));
        }
        // The running copy goes on, holding its lock.
        QCOMPARE(first_.state(), QProcess::Running);
        QVERIFY(QFile::exists(lock_));
    }
};

QTEST_GUILESS_MAIN(TestSecondStart)
#include "tst_second_start.moc"
