// The user's folders: named after the application however the program was started, and readable
// by the user alone, whatever the umask: what is written, the database with its journals, and
// what an earlier version left behind.
#include "owner_only_modes.h"
#include "task_runner.h"
#include "utils/db_helper.h"
#include "utils/document_files.h"
#include "utils/user_files.h"

#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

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

    void syncingNamesTheFileItCannotSync() {
        QTemporaryDir root;
        const QString written = root.filePath(QStringLiteral("1.pdf"));
        const QString missing = root.filePath(QStringLiteral("2.pdf"));
        QCOMPARE(document_files::writeWithoutSync(written, "%PDF-1.4\n%%EOF\n"), QString());
        QCOMPARE(document_files::syncFiles({written}), QString());
        const QString error = document_files::syncFiles({missing, written});
        QVERIFY2(error.startsWith(missing), qPrintable(error));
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

QTEST_GUILESS_MAIN(TestUserFiles)
#include "tst_user_files.moc"
