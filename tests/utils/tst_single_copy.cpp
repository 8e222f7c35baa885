// One copy of the program per data folder, in child processes of this program that claim it as
// the program does at start: a second start asks the running copy for its window, passing on its
// launcher's token, and ends; a lock that no live process holds is taken over, whatever it says; a
// start that cannot ask says why, for the console and for a window, and ends with an error; copies
// of other homes or other data folders never meet.
#include "lock_holder.h"
#include "owner_only_modes.h"
#include "traced_process.h"
#include "utils/single_copy.h"
#include "utils/user_files.h"

#include <QElapsedTimer>
#include <QLocalSocket>
#include <QLockFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>

using namespace tw;

namespace {

const QByteArray kHeld = test::kHeldLine;
const QByteArray kFrontAsked = "front asked";
const QByteArray kWindow = "window: ";
const QByteArray kForwarded = "tidewatch is already running: it was asked to bring its window to the front";

// In the child: claims the copy, with its launcher's token, as the program does. The one that
// holds it says so, then says each time its window is asked for, with the token; a refused one
// says what its window would show, on one line.
int runChild(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    SingleCopy::Claim claim = SingleCopy::claim(SingleCopy::launcherActivationToken());
    if (!claim.lock) {
        if (!claim.refusal.isEmpty()) test::say(kWindow + claim.refusal.toUtf8().replace('\n', ' '));
        return claim.exitCode;
    }
    claim.server->setFrontHandler([](const QByteArray& token) {
        test::say(token.isEmpty() ? kFrontAsked : kFrontAsked + ' ' + token);
        return true;
    });
    return test::runUntilInputEnds(app);
}

// A start of the program, as a child process: what it has said so far, line by line.
class Start {
public:
    // With a tracer, the start runs under it: {"strace", <options>..., "--"}, say.
    explicit Start(const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment(),
                   const QString& mode = QStringLiteral("--child"), QStringList tracer = {}) {
        process.setProcessEnvironment(environment);
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        tracer << QCoreApplication::applicationFilePath() << mode;
        process.start(tracer.takeFirst(), tracer);
    }
    ~Start() {
        if (process.state() == QProcess::NotRunning) return;
        ::kill(pid_t(process.processId()), SIGCONT);
        process.kill();
        process.waitForFinished(10000);
    }

    QList<QByteArray> lines() {
        said_ += process.readAllStandardOutput();
        return said_.split('\n');
    }
    bool said(const QByteArray& line) { return lines().contains(line); }
    // Ended by itself, normally, within the time.
    bool ended(int milliseconds = 30000) {
        return process.waitForFinished(milliseconds) && process.exitStatus() == QProcess::NormalExit;
    }
    // The copy that holds the lock, asked to end as a closed window ends the program.
    bool endNormally() {
        process.closeWriteChannel();
        return ended() && process.exitCode() == 0;
    }
    void kill(int signal) { ::kill(pid_t(process.processId()), signal); }

    QProcess process;

private:
    QByteArray said_;
};

// "tidewatch is already running (process <pid> on <host> holds ...": what a start that cannot
// reach the holder says on the console.
QString heldButUnreachable(qint64 pid, const QString& why) {
    return QStringLiteral(
               "tidewatch is already running (process %1 on %2 holds %3), but it could not be asked for "
               "its window through %4: %5")
        .arg(QString::number(pid), QSysInfo::machineHostName(), SingleCopy::lockPath(), SingleCopy::socketPath(), why);
}

bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

mode_t modeOf(const QString& path) {
    struct stat info {};
    return lstat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 07777 : mode_t(-1);
}

}  // namespace

class TestSingleCopy : public QObject {
    Q_OBJECT

    enum Obstacle { SocketGone, CopyStopped, DataFolderIsAFile };
    enum LeftLock {
        Empty,
        EmptyWithGuard,
        Unreadable,
        GonePid,
        OtherProgram,
        OtherHost,
        LiveHolder,
        LiveUnnamedHolder
    };

private Q_SLOTS:
    void initTestCase() {
        // The usual umask, which the children inherit: the lock is the user's alone all the same.
        umask(022);
        QVERIFY(
            SingleCopy::lockPath().startsWith(qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/tidewatch/")));
        const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR") + QStringLiteral("/tidewatch-");
        QVERIFY(SingleCopy::socketPath().startsWith(runtime));
        QVERIFY(QRegularExpression(QStringLiteral("^tidewatch-[0-9a-f]{12}$"))
                    .match(QFileInfo(SingleCopy::socketPath()).fileName())
                    .hasMatch());
    }
    void init() {
        const QString data = user_files::dataFolder();
        QFile::remove(data);
        QDir(data).removeRecursively();
        QFile::remove(SingleCopy::socketPath());
    }

    void aSecondStartAsksTheRunningCopyForItsWindow() {
        Start first;
        QTRY_VERIFY_WITH_TIMEOUT(first.said(kHeld), 30000);
        QVERIFY(QFile::exists(SingleCopy::lockPath()));
        QVERIFY(QFile::exists(SingleCopy::socketPath()));
        for (int start = 1; start <= 2; ++start) {
            Start second;
            QVERIFY(second.ended());
            QCOMPARE(second.process.exitCode(), 0);
            QCOMPARE(second.lines().first(), kForwarded);
            QVERIFY(!second.said(kHeld));
            QTRY_COMPARE(first.lines().count(kFrontAsked), start);
        }
        QVERIFY(first.endNormally());
        // A copy that ends lets go of both.
        QVERIFY(!QFile::exists(SingleCopy::lockPath()));
        QVERIFY(!QFile::exists(SingleCopy::socketPath()));
    }

    // The desktop lets a window come to the front for the start that its launcher made.
    void theLaunchersTokenReachesTheRunningCopy_data() {
        QTest::addColumn<QString>("variable");
        QTest::newRow("Wayland's activation token") << QStringLiteral("XDG_ACTIVATION_TOKEN");
        QTest::newRow("X11's startup identity") << QStringLiteral("DESKTOP_STARTUP_ID");
    }
    void theLaunchersTokenReachesTheRunningCopy() {
        QFETCH(QString, variable);
        QProcessEnvironment launched = QProcessEnvironment::systemEnvironment();
        launched.remove(QStringLiteral("XDG_ACTIVATION_TOKEN"));
        launched.remove(QStringLiteral("DESKTOP_STARTUP_ID"));
        Start first(launched);
        QTRY_VERIFY_WITH_TIMEOUT(first.said(kHeld), 30000);
        const QByteArray token = "menu-4711 x/y%_TIME123456";
        launched.insert(variable, QString::fromLatin1(token));
        Start second(launched);
        QVERIFY(second.ended());
        QCOMPARE(second.process.exitCode(), 0);
        QTRY_VERIFY(first.said(kFrontAsked + ' ' + token));
        QVERIFY(first.endNormally());
    }

    void aLockLeftByAKilledCopyIsTakenOver() {
        {
            Start killed;
            QTRY_VERIFY_WITH_TIMEOUT(killed.said(kHeld), 30000);
            killed.kill(SIGKILL);
            QVERIFY(killed.process.waitForFinished(10000));
        }
        QVERIFY(QFile::exists(SingleCopy::lockPath()));
        QVERIFY(QFile::exists(SingleCopy::socketPath()));

        Start next;
        QTRY_VERIFY_WITH_TIMEOUT(next.said(kHeld), 30000);
        // Its socket took the place of the one left behind.
        Start later;
        QVERIFY(later.ended());
        QCOMPARE(later.process.exitCode(), 0);
        QTRY_VERIFY(next.said(kFrontAsked));
        QVERIFY(next.endNormally());
    }

    // A copy that ends while a start is taking over a left lock keeps its lock until the takeover
    // is done: let go in the middle of it, the lock that start then makes would be removed with it.
    // A takeover that never ends delays the copy's end by a few seconds at most; the copy then
    // leaves its lock in place, for the next start to take over.
    void anEndingCopyWaitsForATakeoverUnderWay_data() {
        QTest::addColumn<bool>("takeoverEnds");
        QTest::newRow("the takeover ends") << true;
        QTest::newRow("the takeover never ends") << false;
    }
    void anEndingCopyWaitsForATakeoverUnderWay() {
        QFETCH(bool, takeoverEnds);
        Start copy;
        QTRY_VERIFY_WITH_TIMEOUT(copy.said(kHeld), 30000);
        QLockFile takeover(SingleCopy::lockPath() + QStringLiteral(".rmlock"));
        QVERIFY(takeover.tryLock());
        copy.process.closeWriteChannel();
        QVERIFY(!copy.ended(1000));
        QVERIFY(QFile::exists(SingleCopy::lockPath()));
        if (takeoverEnds) takeover.unlock();
        QVERIFY(copy.ended());
        QCOMPARE(copy.process.exitCode(), 0);
        QCOMPARE(QFile::exists(SingleCopy::lockPath()), !takeoverEnds);
        if (takeoverEnds) return;
        takeover.unlock();
        Start next;
        QTRY_VERIFY_WITH_TIMEOUT(next.said(kHeld), 30000);
        QVERIFY(next.endNormally());
        QVERIFY(!QFile::exists(SingleCopy::lockPath()));
    }

    // Qt makes a lock file first and locks it after: a start stalled in between (a loaded machine,
    // a debugger) keeps its lock all the same. A later start that finds the file still unlocked
    // asks the first for its window, or says why it cannot, and ends; only one copy runs.
    void aStartStalledWhileMakingItsLockKeepsIt_data() {
        QTest::addColumn<int>("stallMs");
        QTest::newRow("every flock a second late") << 1000;
        QTest::newRow("every flock three seconds late") << 3000;
    }
    void aStartStalledWhileMakingItsLockKeepsIt() {
        QFETCH(int, stallMs);
        QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("strace")).isEmpty(),
                 "strace is needed (scripts/deps)");
        Start first(
            test::withoutLeakCheck(QProcessEnvironment::systemEnvironment()), QStringLiteral("--child"),
            {QStringLiteral("strace"), QStringLiteral("-f"), QStringLiteral("-qq"), QStringLiteral("-o"),
             QStringLiteral("/dev/null"), QStringLiteral("-e"), QStringLiteral("trace=flock"), QStringLiteral("-e"),
             QStringLiteral("inject=flock:delay_enter=%1").arg(stallMs * 1000), QStringLiteral("--")});
        QElapsedTimer waited;
        waited.start();
        while (!QFile::exists(SingleCopy::lockPath()) && waited.elapsed() < 30000) QThread::usleep(500);
        QVERIFY(QFile::exists(SingleCopy::lockPath()));
        Start second;
        QVERIFY(second.ended());
        QVERIFY(!second.said(kHeld));
        if (second.process.exitCode() == 0) {
            QCOMPARE(second.lines().first(), kForwarded);
            QTRY_VERIFY_WITH_TIMEOUT(first.said(kFrontAsked), 30000);
        } else {
            QCOMPARE(second.process.exitCode(), 1);
            QVERIFY2(second.lines().value(1).startsWith(kWindow + "O Keelbook já está aberto"),
                     second.lines().value(1).constData());
        }
        QTRY_VERIFY_WITH_TIMEOUT(first.said(kHeld), 30000);
        // The first holds the lock it made: a third start reaches it.
        Start third;
        QVERIFY(third.ended());
        QCOMPARE(third.process.exitCode(), 0);
        QVERIFY(first.endNormally());
        QVERIFY(!QFile::exists(SingleCopy::lockPath()));
    }

    // Whatever a lock left behind says, only a live process that holds it keeps a start closed;
    // and that start says why, for a window too, naming the holder.
    void aLockLeftBehindKeepsNoStartClosed_data() {
        QTest::addColumn<int>("left");
        QTest::newRow("empty, as a power cut leaves it") << int(Empty);
        QTest::newRow("empty, beside an empty guard, as a power cut during a start leaves them") << int(EmptyWithGuard);
        QTest::newRow("unreadable text") << int(Unreadable);
        QTest::newRow("a PID that is gone") << int(GonePid);
        QTest::newRow("a live process of another program") << int(OtherProgram);
        QTest::newRow("another host's, its flock free") << int(OtherHost);
        QTest::newRow("a live holder that does not answer") << int(LiveHolder);
        QTest::newRow("a live holder that has not written its name") << int(LiveUnnamedHolder);
    }
    void aLockLeftBehindKeepsNoStartClosed() {
        QFETCH(int, left);
        QVERIFY(user_files::makeFolder(user_files::dataFolder()));
        const QByteArray host = QSysInfo::machineHostName().toUtf8();
        QProcess other;
        std::unique_ptr<Start> holder;
        switch (left) {
        case Empty: QVERIFY(writeFile(SingleCopy::lockPath(), QByteArray())); break;
        case EmptyWithGuard: {
            QVERIFY(writeFile(SingleCopy::lockPath(), QByteArray()));
            // Written before the restart, a minute at least before this start.
            QFile guard(SingleCopy::lockPath() + QStringLiteral(".rmlock"));
            QVERIFY(guard.open(QIODevice::WriteOnly));
            QVERIFY(guard.setFileTime(QDateTime::currentDateTime().addSecs(-120), QFileDevice::FileModificationTime));
            break;
        }
        case Unreadable: QVERIFY(writeFile(SingleCopy::lockPath(), QByteArray("\xff\xfe\0\x01 no lock\n", 13))); break;
        case GonePid: {
            other.start(QStringLiteral("true"), {});
            QVERIFY(other.waitForStarted(10000));
            const QByteArray pid = QByteArray::number(other.processId());
            QVERIFY(other.waitForFinished(10000));
            QVERIFY(writeFile(SingleCopy::lockPath(), pid + "\ntst_single_copy\n" + host + '\n'));
            break;
        }
        case OtherProgram: {
            other.start(QStringLiteral("sleep"), {QStringLiteral("60")});
            QVERIFY(other.waitForStarted(10000));
            const QByteArray pid = QByteArray::number(other.processId());
            QVERIFY(writeFile(SingleCopy::lockPath(), pid + "\ntst_single_copy\n" + host + '\n'));
            break;
        }
        case OtherHost:
            // A PID that this host may well run: on another host, the PID says nothing here.
            QVERIFY(writeFile(SingleCopy::lockPath(), QByteArray::number(QCoreApplication::applicationPid()) +
                                                          "\ntst_single_copy\nanother-host.example\n"));
            break;
        case LiveHolder:
            holder = std::make_unique<Start>(QProcessEnvironment::systemEnvironment(), QStringLiteral("--hold"));
            QTRY_VERIFY_WITH_TIMEOUT(holder->said(kHeld), 30000);
            break;
        case LiveUnnamedHolder:
            // The file's flock taken, nothing written: a copy between making its lock and writing it.
            QVERIFY(writeFile(SingleCopy::lockPath(), QByteArray()));
            other.start(QStringLiteral("flock"),
                        {SingleCopy::lockPath(), QStringLiteral("sleep"), QStringLiteral("60")});
            QVERIFY(other.waitForStarted(10000));
            QTRY_VERIFY(::system(qPrintable(QStringLiteral("flock -n %1 true").arg(SingleCopy::lockPath()))) != 0);
            break;
        }

        Start start;
        if (left == LiveUnnamedHolder) {
            QVERIFY(start.ended());
            QCOMPARE(start.process.exitCode(), 1);
            QVERIFY2(start.lines().value(0).startsWith("tidewatch is already running (a process yet unnamed holds"),
                     start.lines().value(0).constData());
            QVERIFY2(start.lines().value(1).startsWith(kWindow + "O Keelbook já está aberto noutro processo"),
                     start.lines().value(1).constData());
            QVERIFY(QFile::exists(SingleCopy::lockPath()));
            other.kill();
            QVERIFY(other.waitForFinished(10000));
            return;
        }
        if (left == LiveHolder) {
            QVERIFY(start.ended());
            QCOMPARE(start.process.exitCode(), 1);
            const qint64 pid = holder->process.processId();
            QCOMPARE(start.lines().value(0), heldButUnreachable(pid, QStringLiteral("its socket is missing")).toUtf8());
            const QByteArray window = start.lines().value(1);
            QVERIFY2(window.startsWith(kWindow), window.constData());
            QVERIFY2(window.contains("processo " + QByteArray::number(pid) + " no computador " + host),
                     window.constData());
            QVERIFY(!start.said(kHeld));
            // The holder keeps its lock.
            QVERIFY(QFile::exists(SingleCopy::lockPath()));
            QVERIFY(holder->endNormally());
            return;
        }
        QTRY_VERIFY_WITH_TIMEOUT(start.said(kHeld), 30000);
        // The lock is the start's own now, and so is the socket: a later start reaches it.
        QLockFile lock(SingleCopy::lockPath());
        qint64 pid = 0;
        QString lockHost;
        QString application;
        QVERIFY(lock.getLockInfo(&pid, &lockHost, &application));
        QCOMPARE(pid, start.process.processId());
        Start later;
        QVERIFY(later.ended());
        QCOMPARE(later.process.exitCode(), 0);
        QTRY_VERIFY(start.said(kFrontAsked));
        QVERIFY(start.endNormally());
        QVERIFY(!QFile::exists(SingleCopy::lockPath()));
        if (other.state() != QProcess::NotRunning) {
            other.kill();
            other.waitForFinished(10000);
        }
    }

    void aStartThatCannotAskSaysWhy_data() {
        QTest::addColumn<int>("obstacle");
        QTest::addColumn<QString>("why");
        QTest::addColumn<QString>("window");
        QTest::newRow("its socket is gone")
            << int(SocketGone) << QStringLiteral("its socket is missing") << QStringLiteral("mas não responde");
        QTest::newRow("it does not answer") << int(CopyStopped) << QStringLiteral("it did not answer within 5 seconds")
                                            << QStringLiteral("mas não responde");
        QTest::newRow("the data folder cannot be made")
            << int(DataFolderIsAFile)
            << QStringLiteral("The data folder %1 could not be made; nothing was opened").arg(user_files::dataFolder())
            << QStringLiteral("não foi possível criar a pasta de dados %1").arg(user_files::dataFolder());
    }
    void aStartThatCannotAskSaysWhy() {
        QFETCH(int, obstacle);
        QFETCH(QString, why);
        QFETCH(QString, window);
        std::unique_ptr<Start> running;
        if (obstacle == DataFolderIsAFile) {
            QFile file(user_files::dataFolder());
            QVERIFY(file.open(QIODevice::WriteOnly));
        } else {
            running = std::make_unique<Start>();
            QTRY_VERIFY_WITH_TIMEOUT(running->said(kHeld), 30000);
            if (obstacle == SocketGone) QVERIFY(QFile::remove(SingleCopy::socketPath()));
            else running->kill(SIGSTOP);
            why = heldButUnreachable(running->process.processId(), why);
        }

        Start refused;
        QVERIFY(refused.ended());
        QCOMPARE(refused.process.exitCode(), 1);
        QCOMPARE(refused.lines().first(), why.toUtf8());
        const QByteArray shown = refused.lines().value(1);
        QVERIFY2(shown.startsWith(kWindow) && shown.contains(window.toUtf8()), shown.constData());
        QVERIFY(!refused.said(kHeld));
        if (running) {
            running->kill(SIGCONT);
            // The running copy keeps its lock.
            QVERIFY(QFile::exists(SingleCopy::lockPath()));
            QVERIFY(running->endNormally());
        } else {
            QVERIFY(!QFile::exists(SingleCopy::socketPath()));
        }
    }

    // The window says it in the language the user chose in the program.
    void aRefusedStartSpeaksTheUsersLanguage() {
        QSettings(QStringLiteral("com.orvane"), QStringLiteral("tidewatch"))
            .setValue(QStringLiteral("languageCode"), QStringLiteral("en"));
        QFile file(user_files::dataFolder());
        QVERIFY(file.open(QIODevice::WriteOnly));
        Start refused;
        QVERIFY(refused.ended());
        QSettings(QStringLiteral("com.orvane"), QStringLiteral("tidewatch")).remove(QStringLiteral("languageCode"));
        QCOMPARE(refused.process.exitCode(), 1);
        QCOMPARE(refused.lines().value(1),
                 kWindow +
                     QStringLiteral("Keelbook could not open: its data folder %1 could not be created.")
                         .arg(user_files::dataFolder())
                         .toUtf8() +
                     "  Check that the disk has free space and that you may write to your home folder, then open "
                     "Keelbook again.");
    }

    // Without a runtime folder of the user's own (none named, and Qt's own fallback taken), the
    // running copy's socket lives in the data folder, and a later start reaches it there.
    void withoutARuntimeFolderALaterStartStillReachesTheCopy() {
        QTemporaryDir temporary;
        QVERIFY(temporary.isValid());
        const passwd* user = getpwuid(geteuid());
        QVERIFY(user);
        QVERIFY(writeFile(temporary.filePath(QStringLiteral("runtime-") + QString::fromLocal8Bit(user->pw_name)), {}));
        QProcessEnvironment noRuntime = QProcessEnvironment::systemEnvironment();
        noRuntime.remove(QStringLiteral("XDG_RUNTIME_DIR"));
        noRuntime.insert(QStringLiteral("TMPDIR"), temporary.path());

        Start first(noRuntime);
        QTRY_VERIFY_WITH_TIMEOUT(first.said(kHeld), 30000);
        const QStringList sockets =
            QDir(user_files::dataFolder()).entryList({QStringLiteral("tidewatch-*")}, QDir::System);
        QCOMPARE(sockets, QStringList{QFileInfo(SingleCopy::socketPath()).fileName()});
        Start second(noRuntime);
        QVERIFY(second.ended());
        QCOMPARE(second.process.exitCode(), 0);
        QTRY_VERIFY(first.said(kFrontAsked));
        QVERIFY(first.endNormally());
    }

    // A token is passed on whole or not at all: one that a NUL would cut short is left out.
    void aTokenWithANulIsLeftOut() {
        Start first;
        QTRY_VERIFY_WITH_TIMEOUT(first.said(kHeld), 30000);
        QLocalSocket start;
        start.connectToServer(SingleCopy::socketPath());
        QVERIFY(start.waitForConnected(5000));
        start.write("raise " + SingleCopy::copyId().toLatin1() + " menu-1%00_TIME42\n");
        QTRY_VERIFY(start.canReadLine());
        QCOMPARE(start.readLine().trimmed(), "raised " + SingleCopy::copyId().toLatin1() + " 1");
        QTRY_VERIFY(first.said(kFrontAsked));
        QVERIFY(first.endNormally());
    }

    // A connection that sends no whole request cannot keep the running copy's socket busy.
    void aConnectionWithoutARequestIsDropped() {
        Start first;
        QTRY_VERIFY_WITH_TIMEOUT(first.said(kHeld), 30000);
        QLocalSocket idle;
        idle.connectToServer(SingleCopy::socketPath());
        QVERIFY(idle.waitForConnected(5000));
        QElapsedTimer waited;
        waited.start();
        idle.write("raise");
        QVERIFY(idle.waitForBytesWritten(5000));
        QTRY_COMPARE_WITH_TIMEOUT(idle.state(), QLocalSocket::UnconnectedState, 5000);
        QVERIFY2(waited.elapsed() >= 1500, qPrintable(QString::number(waited.elapsed())));
        QVERIFY(!first.said(kFrontAsked));

        Start second;
        QVERIFY(second.ended());
        QCOMPARE(second.process.exitCode(), 0);
        QTRY_VERIFY(first.said(kFrontAsked));
        QVERIFY(first.endNormally());
    }

    // Each test runs with a home of its own, side by side with others; and copies of two data
    // folders may share the user's runtime folder. Their copies never meet: neither raises the
    // other's window, nor takes its socket away.
    void copiesOfOtherDataFoldersDoNotMeet_data() {
        QTest::addColumn<bool>("sameRuntime");
        QTest::newRow("another home") << false;
        QTest::newRow("another data folder, the same runtime folder") << true;
    }
    void copiesOfOtherDataFoldersDoNotMeet() {
        QFETCH(bool, sameRuntime);
        QTemporaryDir otherHome;
        QVERIFY(otherHome.isValid());
        const QString runtime =
            sameRuntime ? qEnvironmentVariable("XDG_RUNTIME_DIR") : otherHome.filePath(QStringLiteral("runtime"));
        QProcessEnvironment other = QProcessEnvironment::systemEnvironment();
        other.insert(QStringLiteral("XDG_DATA_HOME"), otherHome.filePath(QStringLiteral("data")));
        other.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
        if (!sameRuntime) QVERIFY(QDir().mkdir(runtime, user_files::kFolderPermissions));

        Start here;
        QTRY_VERIFY_WITH_TIMEOUT(here.said(kHeld), 30000);
        Start there(other);
        QTRY_VERIFY_WITH_TIMEOUT(there.said(kHeld), 30000);
        QVERIFY(QFile::exists(otherHome.filePath(QStringLiteral("data/tidewatch/tidewatch.lock"))));
        const QStringList sockets = QDir(runtime).entryList({QStringLiteral("tidewatch-*")}, QDir::System);
        QCOMPARE(sockets.size(), sameRuntime ? 2 : 1);
        QVERIFY(QFile::exists(SingleCopy::socketPath()));

        Start laterThere(other);
        QVERIFY(laterThere.ended());
        QCOMPARE(laterThere.process.exitCode(), 0);
        QTRY_VERIFY(there.said(kFrontAsked));
        QVERIFY(!here.said(kFrontAsked));
        // One ends: the other's socket stays, and answers.
        QVERIFY(there.endNormally());
        QVERIFY(QFile::exists(SingleCopy::socketPath()));
        Start laterHere;
        QVERIFY(laterHere.ended());
        QCOMPARE(laterHere.process.exitCode(), 0);
        QTRY_VERIFY(here.said(kFrontAsked));
        QVERIFY(here.endNormally());
    }

    void theLockAndItsSocketAreTheUsersAlone() {
        Start first;
        QTRY_VERIFY_WITH_TIMEOUT(first.said(kHeld), 30000);
        QCOMPARE(test::notOwnerOnly(user_files::dataFolder()), QStringList());
        QCOMPARE(modeOf(SingleCopy::socketPath()) & 077, mode_t(0));
        QVERIFY(first.endNormally());
    }
};

int main(int argc, char** argv) {
    if (argc > 1 && qstrcmp(argv[1], "--child") == 0) return runChild(argc, argv);
    if (argc > 1 && qstrcmp(argv[1], "--hold") == 0) return test::holdTheLockUntilInputEnds(argc, argv);
    QCoreApplication app(argc, argv);
    TestSingleCopy test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_single_copy.moc"
