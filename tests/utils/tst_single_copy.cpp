// One copy of the program per user, in child processes of this program that claim it as the
// program does at start: a second start asks the running copy for its window and ends; a lock
// left by a killed copy is taken over; a start that cannot ask says why and ends with an error;
// the homes of other users (or of other tests) never meet.
#include "owner_only_modes.h"
#include "utils/single_copy.h"
#include "utils/user_files.h"

#include <QProcess>
#include <QSocketNotifier>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>

using namespace tw;

namespace {

const QByteArray kHeld = "held";
const QByteArray kFrontAsked = "front asked";
const QByteArray kForwarded = "tidewatch is already running: it was asked to bring its window to the front";

// In the child: claims the copy; the one that holds it says so, then says each time its window is
// asked for, until its standard input ends.
int runChild(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const SingleCopy::Claim claim = SingleCopy::claim();
    if (!claim.held) return claim.exitCode;
    const auto say = [](const QByteArray& line) {
        std::printf("%s\n", line.constData());
        std::fflush(stdout);
    };
    QObject::connect(claim.held.get(), &SingleCopy::frontAsked, [&] { say(kFrontAsked); });
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        char bytes[64];
        if (::read(STDIN_FILENO, bytes, sizeof bytes) <= 0) app.quit();
    });
    say(kHeld);
    return app.exec();
}

// A start of the program, as a child process: what it has said so far, line by line.
class Start {
public:
    explicit Start(const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment()) {
        process.setProcessEnvironment(environment);
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--child")});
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

mode_t modeOf(const QString& path) {
    struct stat info {};
    return lstat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 07777 : mode_t(-1);
}

}  // namespace

class TestSingleCopy : public QObject {
    Q_OBJECT

    enum Obstacle { SocketGone, CopyStopped, DataFolderIsAFile };

private Q_SLOTS:
    void initTestCase() {
        // The usual umask, which the children inherit: the lock is the user's alone all the same.
        umask(022);
        QVERIFY(
            SingleCopy::lockPath().startsWith(qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/tidewatch/")));
        QCOMPARE(SingleCopy::socketPath(), qEnvironmentVariable("XDG_RUNTIME_DIR") + QStringLiteral("/tidewatch"));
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

    void aStartThatCannotAskSaysWhy_data() {
        QTest::addColumn<int>("obstacle");
        QTest::addColumn<QString>("why");
        const QString held = QStringLiteral(
                                 "tidewatch is already running (it holds %1), but it could not be asked for its window "
                                 "through %2: ")
                                 .arg(SingleCopy::lockPath(), SingleCopy::socketPath());
        QTest::newRow("its socket is gone") << int(SocketGone) << held + QStringLiteral("its socket is missing");
        QTest::newRow("it does not answer")
            << int(CopyStopped) << held + QStringLiteral("it did not answer within 5 seconds");
        QTest::newRow("the data folder cannot be made")
            << int(DataFolderIsAFile)
            << QStringLiteral("The data folder %1 could not be made; nothing was opened").arg(user_files::dataFolder());
    }
    void aStartThatCannotAskSaysWhy() {
        QFETCH(int, obstacle);
        QFETCH(QString, why);
        std::unique_ptr<Start> running;
        if (obstacle == DataFolderIsAFile) {
            QFile file(user_files::dataFolder());
            QVERIFY(file.open(QIODevice::WriteOnly));
        } else {
            running = std::make_unique<Start>();
            QTRY_VERIFY_WITH_TIMEOUT(running->said(kHeld), 30000);
            if (obstacle == SocketGone) QVERIFY(QFile::remove(SingleCopy::socketPath()));
            else running->kill(SIGSTOP);
        }

        Start refused;
        QVERIFY(refused.ended());
        QCOMPARE(refused.process.exitCode(), 1);
        QCOMPARE(refused.lines().first(), why.toUtf8());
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

    // Each test runs with a home of its own, side by side with others: their copies never meet.
    void copiesOfOtherHomesDoNotMeet() {
        QTemporaryDir otherHome;
        QVERIFY(otherHome.isValid());
        QProcessEnvironment other = QProcessEnvironment::systemEnvironment();
        other.insert(QStringLiteral("XDG_DATA_HOME"), otherHome.filePath(QStringLiteral("data")));
        other.insert(QStringLiteral("XDG_RUNTIME_DIR"), otherHome.filePath(QStringLiteral("runtime")));
        QVERIFY(QDir().mkdir(otherHome.filePath(QStringLiteral("runtime")), user_files::kFolderPermissions));

        Start here;
        QTRY_VERIFY_WITH_TIMEOUT(here.said(kHeld), 30000);
        Start there(other);
        QTRY_VERIFY_WITH_TIMEOUT(there.said(kHeld), 30000);
        QVERIFY(QFile::exists(otherHome.filePath(QStringLiteral("data/tidewatch/tidewatch.lock"))));
        QVERIFY(QFile::exists(otherHome.filePath(QStringLiteral("runtime/tidewatch"))));
        QVERIFY(!here.said(kFrontAsked));
        QVERIFY(here.endNormally());
        QVERIFY(there.endNormally());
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
    QCoreApplication app(argc, argv);
    TestSingleCopy test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_single_copy.moc"
