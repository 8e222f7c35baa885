// The user's folders: named after the application however the program was started, and readable
// by the user alone, whatever the umask: what is written, the database with its journals, and
// what an earlier version left behind.
#include "owner_only_modes.h"
#include "task_runner.h"
#include "traced_process.h"
#include "utils/db_helper.h"
#include "utils/document_files.h"
#include "utils/user_files.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace tw;
using test::notOwnerOnly;

namespace {

mode_t modeOf(const QString& path) {
    struct stat info {};
    return lstat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 07777 : mode_t(-1);
}

bool makeWithMode(const QString& path, mode_t mode, bool folder) {
    if (folder ? !QDir().mkpath(path) : !QFile(path).open(QIODevice::WriteOnly)) return false;
    return chmod(QFile::encodeName(path).constData(), mode) == 0;
}

const QByteArray kWrittenWithoutProc = "%PDF-1.4\n% written where /proc is not mounted\n%%EOF\n";
// The child's answer when it cannot have a /proc of its own (no mount namespace here).
constexpr int kNoPrivateProc = 77;

// In a child of this program: writes kWrittenWithoutProc at path, unsynced, in a mount namespace
// of its own whose /proc is an empty file system. Ends 0 when written, 1 when not.
int writeWithoutProc(const QString& path) {
    if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount("none", "/proc", "tmpfs", 0, "size=16k") != 0 || ::access("/proc/self/fd", F_OK) == 0) {
        std::printf("no /proc of its own: %s\n", std::strerror(errno));
        return kNoPrivateProc;
    }
    const QString error = document_files::writeWithoutSync(path, kWrittenWithoutProc);
    std::printf("%s\n", error.toLocal8Bit().constData());
    return error.isEmpty() ? 0 : 1;
}

}  // namespace

class TestUserFiles : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        // The usual umask, under which files are made readable by everyone unless given a mode.
        umask(022);
        QVERIFY(loadSqliteLibrary());
    }

    void foldersAreNamedAfterTheApplication_data() {
        QTest::addColumn<QString>("applicationName");
        QTest::newRow("its own name") << QStringLiteral("tidewatch");
        QTest::newRow("through a link") << QStringLiteral("keelbook");
        QTest::newRow("unnamed") << QString();
    }
    void foldersAreNamedAfterTheApplication() {
        QFETCH(QString, applicationName);
        const QString name = QCoreApplication::applicationName();
        QCoreApplication::setApplicationName(applicationName);
        const QString documents = document_files::folder();
        const QString cache = user_files::cacheFolder();
        const QString database = DbHelper::defaultPath();
        QCoreApplication::setApplicationName(name);
        const QString data = qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/tidewatch");
        QCOMPARE(documents, data);
        QCOMPARE(database, data + QStringLiteral("/tidewatch18.db"));
        QCOMPARE(cache, qEnvironmentVariable("XDG_CACHE_HOME") + QStringLiteral("/tidewatch"));
    }

    void writtenFilesAreTheUsersAlone_data() {
        QTest::addColumn<bool>("synced");           // writeAtomically, else writeWithoutSync
        QTest::addColumn<QString>("folder");        // below the data folder
        QTest::addColumn<int>("folderModeBefore");  // -1: missing
        QTest::addColumn<int>("fileModeBefore");    // -1: missing
        QTest::addColumn<int>("folderModeAfter");
        for (const bool synced : {true, false}) {
            const char* writer = synced ? "synced: " : "unsynced: ";
            QTest::addRow("%snew file, new folders", writer)
                << synced << QStringLiteral("new/deeper") << -1 << -1 << 0700;
            QTest::addRow("%sreplacing a file others read", writer)
                << synced << QStringLiteral("old") << 0700 << 0644 << 0700;
            // A folder of the user's own choosing, such as Downloads, keeps its mode.
            QTest::addRow("%sin a folder the user shares", writer)
                << synced << QStringLiteral("shared") << 0755 << -1 << 0755;
        }
    }
    void writtenFilesAreTheUsersAlone() {
        QFETCH(bool, synced);
        QFETCH(QString, folder);
        QFETCH(int, folderModeBefore);
        QFETCH(int, fileModeBefore);
        QFETCH(int, folderModeAfter);
        QTemporaryDir root;
        QVERIFY(root.isValid());
        const QString path = root.filePath(folder + QStringLiteral("/1.pdf"));
        if (folderModeBefore >= 0) QVERIFY(makeWithMode(root.filePath(folder), mode_t(folderModeBefore), true));
        if (fileModeBefore >= 0) QVERIFY(makeWithMode(path, mode_t(fileModeBefore), false));

        const QByteArray pdf = "%PDF-1.4\n%%EOF\n";
        QCOMPARE(synced ? document_files::writeAtomically(path, pdf) : document_files::writeWithoutSync(path, pdf),
                 QString());
        QCOMPARE(modeOf(path), mode_t(0600));
        QCOMPARE(modeOf(root.filePath(folder)), mode_t(folderModeAfter));
        if (folderModeBefore < 0) QCOMPARE(modeOf(QFileInfo(root.filePath(folder)).absolutePath()), mode_t(0700));
        // The new content alone, under its own name: nothing written aside stays behind.
        QFile written(path);
        QVERIFY(written.open(QIODevice::ReadOnly));
        QCOMPARE(written.readAll(), pdf);
        QCOMPARE(QDir(root.filePath(folder)).entryList(QDir::Files | QDir::Hidden), QStringList{"1.pdf"});
        QVERIFY(document_files::holdsWholePdf(path));
    }

    void onlyAWholePdfFileCounts_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("whole");
        const QByteArray body = "%PDF-1.4\n" + QByteArray(4096, 'x') + "\n%%EOF\n";
        QTest::newRow("whole") << body << true;
        QTest::newRow("cut short") << body.left(2048) << false;
        QTest::newRow("empty") << QByteArray() << false;
        QTest::newRow("no PDF header") << body.mid(1) << false;
    }
    void onlyAWholePdfFileCounts() {
        QFETCH(QByteArray, content);
        QFETCH(bool, whole);
        QTemporaryDir root;
        const QString path = root.filePath(QStringLiteral("1.pdf"));
        QCOMPARE(document_files::writeWithoutSync(path, content), QString());
        QCOMPARE(document_files::holdsWholePdf(path), whole);
        QCOMPARE(document_files::looksLikePdf(content), whole);
        QVERIFY(!document_files::holdsWholePdf(root.filePath(QStringLiteral("missing.pdf"))));
    }

    void aHeldFolderSyncsWhatWasWrittenInIt() {
        QTemporaryDir root;
        const QString data = root.filePath(QStringLiteral("data"));
        const document_files::HeldFolder held(data);
        QCOMPARE(modeOf(data), mode_t(0700));
        QCOMPARE(document_files::writeWithoutSync(data + QStringLiteral("/1.pdf"), "%PDF-1.4\n%%EOF\n"), QString());
        QCOMPARE(held.syncEverything(), QString());
        // A folder that cannot be made: its sync says which.
        QVERIFY(makeWithMode(root.filePath(QStringLiteral("file")), 0600, false));
        const QString blocked = root.filePath(QStringLiteral("file/data"));
        const QString error = document_files::HeldFolder(blocked).syncEverything();
        QVERIFY2(error.endsWith(blocked), qPrintable(error));
    }

    // Without /proc the unnamed file cannot be given its name: it is written the synced way.
    void aFileIsWrittenWithoutProc_data() {
        QTest::addColumn<bool>("replacing");
        QTest::newRow("a new file") << false;
        QTest::newRow("over an older file") << true;
    }
    void aFileIsWrittenWithoutProc() {
        QFETCH(bool, replacing);
        QTemporaryDir root;
        const QString path = root.filePath(QStringLiteral("1.pdf"));
        if (replacing) QVERIFY(makeWithMode(path, 0644, false));
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.setProcessEnvironment(test::withoutLeakCheck(QProcessEnvironment::systemEnvironment()));
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--write-without-proc"), path});
        QVERIFY(child.waitForFinished(30000));
        const QByteArray said = child.readAllStandardOutput();
        if (child.exitCode() == kNoPrivateProc) QSKIP(said.constData());
        QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0, said.constData());
        QFile written(path);
        QVERIFY(written.open(QIODevice::ReadOnly));
        QCOMPARE(written.readAll(), kWrittenWithoutProc);
        QCOMPARE(modeOf(path), mode_t(0600));
        QCOMPARE(QDir(root.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"1.pdf"});
    }

    void theDatabaseAndItsJournalsAreTheUsersAlone() {
        const auto database = test::runTask(DbHelper().db());
        test::runTask(database->execute(QStringLiteral("CREATE TABLE t(x)")));
        test::runTask(database->execute(QStringLiteral("INSERT INTO t VALUES (1)")));
        const QString path = DbHelper::defaultPath();
        for (const QString& file : {path, path + QStringLiteral("-wal"), path + QStringLiteral("-shm")})
            QVERIFY2(QFileInfo::exists(file), qPrintable(file));
        QCOMPARE(notOwnerOnly(user_files::dataFolder()), QStringList());
    }

    void narrowingTakesBackWhatOthersCouldRead() {
        QTemporaryDir root;
        QVERIFY(root.isValid());
        const QString data = root.filePath(QStringLiteral("data"));
        const QString outside = root.filePath(QStringLiteral("outside.txt"));
        QVERIFY(makeWithMode(data, 0755, true));
        QVERIFY(makeWithMode(data + QStringLiteral("/images"), 0775, true));
        QVERIFY(makeWithMode(data + QStringLiteral("/images/empty"), 0700, true));
        QVERIFY(makeWithMode(data + QStringLiteral("/1.pdf"), 0644, false));
        QVERIFY(makeWithMode(data + QStringLiteral("/.hidden"), 0666, false));
        QVERIFY(makeWithMode(data + QStringLiteral("/tidewatch18.db"), 0640, false));
        QVERIFY(makeWithMode(data + QStringLiteral("/images/logo.argb"), 0755, false));
        QVERIFY(makeWithMode(outside, 0644, false));
        const QString link = data + QStringLiteral("/link");
        QVERIFY(QFile::link(outside, link));

        user_files::narrow(data);
        // Only the link is left as it was, and what it points to outside.
        const QStringList left = notOwnerOnly(data);
        QCOMPARE(left.size(), 1);
        QVERIFY2(left.first().startsWith(link + u' '), qPrintable(left.first()));
        QCOMPARE(modeOf(outside), mode_t(0644));
    }
};

int main(int argc, char** argv) {
    if (argc == 3 && qstrcmp(argv[1], "--write-without-proc") == 0) return writeWithoutProc(QFile::decodeName(argv[2]));
    QCoreApplication app(argc, argv);
    TestUserFiles test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_user_files.moc"
