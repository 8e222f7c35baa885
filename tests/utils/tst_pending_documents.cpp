// The journal of documents written ahead of their files, and its repair when a database opens:
// against real database files, each opened for the first time after the journal was written.
// Files are told apart by identity, never by their times. A commit fails for real where a test
// asks: SQLite's own files, whose log a failing disk cannot write back.
#include "l10n/shell_texts.h"
#include "stdout_capture.h"
#include "task_runner.h"
#include "utils/app_error.h"
#include "utils/db_helper.h"
#include "utils/document_files.h"
#include "utils/failure_notice.h"
#include "utils/pending_documents.h"

#include <QtTest>

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QScopeGuard>

#include <sqlite3.h>

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <thread>
#include <vector>

#include <dlfcn.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

using namespace tw;
using test::runTask;

namespace {

const QString kUser = QStringLiteral("10231");
const QString kOtherUser = QStringLiteral("999");
constexpr qint64 kId = 41;
// A document that only the user stores.
constexpr qint64 kUsersAlone = 43;
const QByteArray kPdf = "%PDF-1.4\n%%EOF\n";
const QString kStoredDate = QStringLiteral("2024-05-01 10:00:00");

QVariantMap documentRow(const QString& user, const QString& type, int updateState, qint64 id = kId) {
    return {{QStringLiteral("docIdDownload"), id},
            {QStringLiteral("docNum"), QStringLiteral("N-%1").arg(id)},
            {QStringLiteral("docTipo"), type},
            {QStringLiteral("docUpdateState"), updateState},
            {QStringLiteral("docDataFinalValidade"), QVariant()},
            {QStringLiteral("docDataUltimaAtual"), kStoredDate},
            {QStringLiteral("idUserEntity"), user}};
}

QVariantMap holderRow(const QString& user, const QString& name, qint64 id = kId) {
    return {{QStringLiteral("docIdDownload"), id},
            {QStringLiteral("titNome"), name},
            {QStringLiteral("idUserEntity"), user}};
}

QVariantMap shareRow(const QString& user, const QString& name, qint64 id = kId) {
    return {{QStringLiteral("docIdDownload"), id},
            {QStringLiteral("sharedWithNome"), name},
            {QStringLiteral("idUserEntity"), user}};
}

json::Object asObject(const QVariantMap& map) {
    json::Object row;
    for (auto it = map.begin(); it != map.end(); ++it) row.append({it.key(), it.value()});
    return row;
}

Rows rowsOf(const std::shared_ptr<Database>& database, const QString& table, const QString& user) {
    return runTask(
        database->rawQuery(QStringLiteral("SELECT * FROM %1 WHERE idUserEntity = ? ORDER BY id").arg(table), {user}));
}

QStringList column(const Rows& rows, const QString& name) {
    QStringList values;
    for (const QVariantMap& row : rows) values << row.value(name).toString();
    return values;
}

int modeOf(const QString& path) {
    struct stat status {};
    return stat(QFile::encodeName(path).constData(), &status) == 0 ? int(status.st_mode & 0777) : -1;
}

// Files the repair keeps aside: an unreadable journal, under a name of its own, whatever it is.
QStringList setAsideJournals() {
    return QDir(document_files::folder())
        .entryList({QStringLiteral("pending_documents-unreadable-*")}, QDir::Files | QDir::System);
}

QByteArray contentOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The inode at path itself, a link's own: what was set aside unread is the file that was there.
quint64 inodeAt(const QString& path) {
    struct stat status {};
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 ? quint64(status.st_ino) : 0;
}

// The PDFs of the data folder, by name, with their bytes.
QMap<QString, QByteArray> storedPdfs() {
    QMap<QString, QByteArray> files;
    const QDir folder(document_files::folder());
    for (const QString& name : folder.entryList({QStringLiteral("*.pdf")}, QDir::Files))
        files.insert(name, contentOf(folder.filePath(name)));
    return files;
}

// The notices that the window is asked to show of what the repair set aside, in Portuguese.
QStringList noticesTold() {
    QStringList told;
    failure_notice::setTeller([&told](const l10n::TextPair& text) {
        told << QString::fromUtf8(text.pt);
        return true;
    });
    pending_documents::tellSetAside();
    failure_notice::setTeller({});
    return told;
}

// A function of the SQLite library that the program loaded: the test is not linked to it.
template <class Function>
Function* sqliteFunction(const char* name) {
    void* library = ::dlopen("libsqlite3.so.0", RTLD_NOW | RTLD_NOLOAD);
    return library ? reinterpret_cast<Function*>(::dlsym(library, name)) : nullptr;
}

// A disk that cannot write a database's log back: SQLite's own files, save that the sync of a log
// fails while refusingLogSync is set, once the commit's frames are written, and SQLite rolls the
// commit back. Installed as the default before any database opens.
std::atomic<bool> refusingLogSync{false};
sqlite3_vfs* unixFiles = nullptr;
sqlite3_vfs refusingFiles{};
sqlite3_io_methods logMethods{};
int (*syncLog)(sqlite3_file*, int) = nullptr;

int syncOrRefuse(sqlite3_file* file, int flags) { return refusingLogSync ? SQLITE_IOERR_FSYNC : syncLog(file, flags); }

int openFile(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    const int status = unixFiles->xOpen(unixFiles, name, file, flags, outFlags);
    if (status != SQLITE_OK || !(flags & SQLITE_OPEN_WAL) || !file->pMethods) return status;
    // Every log is a file of the same kind: its methods are copied once.
    if (!syncLog) {
        logMethods = *file->pMethods;
        syncLog = logMethods.xSync;
        logMethods.xSync = &syncOrRefuse;
    }
    file->pMethods = &logMethods;
    return status;
}

bool installLogSyncRefusal() {
    const auto find = sqliteFunction<decltype(sqlite3_vfs_find)>("sqlite3_vfs_find");
    const auto install = sqliteFunction<decltype(sqlite3_vfs_register)>("sqlite3_vfs_register");
    if (!find || !install || !(unixFiles = find(nullptr))) return false;
    refusingFiles = *unixFiles;
    refusingFiles.zName = "refusing-log-sync";
    refusingFiles.pNext = nullptr;
    refusingFiles.xOpen = &openFile;
    return install(&refusingFiles, 1) == SQLITE_OK;
}

// The identity of the file at path as a thread that a sandbox refuses statx sees it (seccomp
// answers EPERM, as container runtimes do).
// Nothing when the sandbox could not be set.
std::optional<document_files::FoundFile> identityWhereStatxIsRefused(const QString& path) {
    std::optional<document_files::FoundFile> found;
    std::thread sandboxed([&] {
        sock_filter refuseStatx[] = {
            BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
            BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_statx, 0, 1),
            BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | (EPERM & SECCOMP_RET_DATA)),
            BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        };
        const sock_fprog program{sizeof refuseStatx / sizeof refuseStatx[0], refuseStatx};
        // This thread alone: the filter is set without synchronising the process's other threads.
        if (::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0 ||
            ::syscall(SYS_seccomp, SECCOMP_SET_MODE_FILTER, 0, &program) != 0)
            return;
        found = document_files::identityOf(path);
    });
    sandboxed.join();
    return found;
}

}  // namespace

class TestPendingDocuments : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;
    int opened_ = 0;

    std::shared_ptr<Database> source() {
        return runTask(DbHelper().initDb(dir_.filePath(QStringLiteral("source.db"))));
    }

    // The user's document with a holder and a share, and the other user's row of it.
    void seed() {
        Batch batch;
        for (const QString& table : pending_documents::documentTables()) batch.remove(table);
        batch.insert(QStringLiteral("tb_documentDetails"), asObject(documentRow(kUser, QStringLiteral("Nova"), 3)));
        batch.insert(QStringLiteral("tb_docTitulares"), asObject(holderRow(kUser, QStringLiteral("Novo"))));
        batch.insert(QStringLiteral("tb_docPartilhas"), asObject(shareRow(kUser, QStringLiteral("Nova partilha"))));
        batch.insert(QStringLiteral("tb_documentDetails"),
                     asObject(documentRow(kOtherUser, QStringLiteral("Alheia"), 3)));
        batch.insert(QStringLiteral("tb_docTitulares"), asObject(holderRow(kOtherUser, QStringLiteral("Alheio"))));
        runTask(source()->commit(batch));
    }

    // The rows of the user as an import's inserts got them: every row of the user, by table.
    pending_documents::RowIds rowIdsOf(const QString& user) {
        pending_documents::RowIds ids;
        for (const QString& table : pending_documents::documentTables())
            for (const QVariantMap& row : rowsOf(source(), table, user))
                ids[table].append(row.value(QStringLiteral("id")).toLongLong());
        return ids;
    }

    // The user's rows of the document as a commit left them: their ids, and the date and number
    // of the version its document row holds.
    pending_documents::Committed committedNow(qint64 id = kId) {
        pending_documents::Committed committed;
        for (const QString& table : pending_documents::documentTables())
            for (const QVariantMap& row : runTask(source()->rawQuery(
                     QStringLiteral("SELECT * FROM %1 WHERE docIdDownload = ? AND idUserEntity = ?").arg(table),
                     {id, kUser}))) {
                committed.rows[table].append(row.value(QStringLiteral("id")).toLongLong());
                if (table != pending_documents::documentTables().first()) continue;
                committed.date = row.value(QStringLiteral("docDataUltimaAtual")).toString();
                committed.number = row.value(QStringLiteral("docNum")).toString();
            }
        return committed;
    }

    // A copy of the source that no connection of this process has opened yet, opened.
    std::shared_ptr<Database> openedAgain() {
        runTask(source()->execute(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)")));
        const QString copy = dir_.filePath(QStringLiteral("copy%1.db").arg(++opened_));
        if (!QFile::copy(source()->path(), copy)) return {};
        return runTask(DbHelper().initDb(copy));
    }

    // The same, as a program killed now leaves it: its log as it is, unsynced frames and all.
    std::shared_ptr<Database> openedAfterAKill() {
        const QString copy = dir_.filePath(QStringLiteral("copy%1.db").arg(++opened_));
        if (!QFile::copy(source()->path(), copy) ||
            !QFile::copy(source()->path() + QStringLiteral("-wal"), copy + QStringLiteral("-wal")))
            return {};
        return runTask(DbHelper().initDb(copy));
    }

    // Every row of the three tables, of every user.
    static Rows allRows(const std::shared_ptr<Database>& database) {
        Rows rows;
        for (const QString& table : pending_documents::documentTables())
            rows << runTask(database->rawQuery(QStringLiteral("SELECT * FROM %1 ORDER BY id").arg(table)));
        return rows;
    }

    // A document of the user's with a holder and a share, inserted in that order.
    static Batch storing(qint64 id) {
        Batch batch;
        batch.insert(QStringLiteral("tb_documentDetails"), asObject(documentRow(kUser, QStringLiteral("Nova"), 3, id)));
        batch.insert(QStringLiteral("tb_docTitulares"), asObject(holderRow(kUser, QStringLiteral("Novo"), id)));
        batch.insert(QStringLiteral("tb_docPartilhas"), asObject(shareRow(kUser, QStringLiteral("Nova partilha"), id)));
        return batch;
    }
    // The rows that storing's inserts got.
    static pending_documents::RowIds storedRowIds(const QList<qint64>& ids) {
        pending_documents::RowIds rows;
        for (int index = 0; index < pending_documents::documentTables().size(); ++index)
            rows[pending_documents::documentTables()[index]] = {ids.value(index)};
        return rows;
    }

    // The rows of the version stored before an update: another type, another holder, no share.
    static pending_documents::StoredRows oldVersion() {
        QVariantMap document = documentRow(kUser, QStringLiteral("Antiga"), 2);
        document.insert(QStringLiteral("id"), 1000);
        document.insert(QStringLiteral("docFlagPartilhavel"), 1);
        return {{QStringLiteral("tb_documentDetails"), {document}},
                {QStringLiteral("tb_docTitulares"), {holderRow(kUser, QStringLiteral("Antigo"))}},
                {QStringLiteral("tb_docPartilhas"), {}}};
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(loadSqliteLibrary());
        QVERIFY(installLogSyncRefusal());
        QVERIFY(dir_.isValid());
        source();
    }
    void init() {
        pending_documents::clear();
        QDir folder(document_files::folder());
        for (const QString& name : folder.entryList({QStringLiteral("*.pdf*"), QStringLiteral("pending_documents*")}))
            folder.remove(name);
        seed();
    }

    void connectionsCommitDurably() {
        const auto database = openedAgain();
        QVERIFY(database);
        // FULL: a commit's log is synced before the commit is answered.
        QCOMPARE(runTask(database->rawQuery(QStringLiteral("PRAGMA synchronous")))
                     .first()
                     .value(QStringLiteral("synchronous"))
                     .toLongLong(),
                 2);
    }

    void theRepairTouchesOnlyTheUsersUnfinishedRows_data() {
        QTest::addColumn<bool>("update");
        // The document's file: none, older (in place before the entry), after, stepped back
        // (written after, its time set an hour before), cut, empty, waiting (the old file in place
        // and the new one beside it), placed (the new one in place), lost (the old file in place
        // and the new one gone, as a power cut leaves a move that never reached the disk).
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("olderRow");      // the user stored an older row of the document before
        QTest::addColumn<QStringList>("types");  // the user's document rows afterwards
        QTest::newRow("import without its file") << false << QStringLiteral("none") << false << QStringList();
        QTest::newRow("import with an older file of the same id")
            << false << QStringLiteral("older") << false << QStringList();
        QTest::newRow("import whose file was written")
            << false << QStringLiteral("after") << false << QStringList{"Nova"};
        QTest::newRow("import whose file was written after the clock stepped back")
            << false << QStringLiteral("stepped back") << false << QStringList{"Nova"};
        // What a power cut may leave of a file written but not yet synced.
        QTest::newRow("import whose file was cut short") << false << QStringLiteral("cut") << false << QStringList();
        QTest::newRow("import whose file is empty") << false << QStringLiteral("empty") << false << QStringList();
        QTest::newRow("import without its file, beside an older row of the document")
            << false << QStringLiteral("none") << true << QStringList{"Guardada antes"};
        QTest::newRow("update whose new file still waits")
            << true << QStringLiteral("waiting") << false << QStringList{"Antiga"};
        QTest::newRow("update whose new file took its place")
            << true << QStringLiteral("placed") << false << QStringList{"Nova"};
        QTest::newRow("update whose move never reached the disk")
            << true << QStringLiteral("lost") << false << QStringList{"Antiga"};
    }
    void theRepairTouchesOnlyTheUsersUnfinishedRows() {
        QFETCH(bool, update);
        QFETCH(QString, file);
        QFETCH(bool, olderRow);
        QFETCH(QStringList, types);
        const QString path = document_files::pdfPath(kId);
        const pending_documents::RowIds inserted = rowIdsOf(kUser);
        if (olderRow) {
            Batch older;
            older.insert(QStringLiteral("tb_documentDetails"),
                         asObject(documentRow(kUser, QStringLiteral("Guardada antes"), 3)));
            older.insert(QStringLiteral("tb_docTitulares"), asObject(holderRow(kUser, QStringLiteral("Antes"))));
            runTask(source()->commit(older));
        }
        const bool oldFileFirst = file == QLatin1String("older") || file == QLatin1String("waiting") ||
                                  file == QLatin1String("placed") || file == QLatin1String("lost");
        if (oldFileFirst) QCOMPARE(document_files::writeAtomically(path, kPdf), QString());
        if (file == QLatin1String("waiting"))
            QCOMPARE(document_files::writeAtomically(path + QStringLiteral(".part"), kPdf), QString());
        const pending_documents::Added added =
            update ? pending_documents::addUpdate(kId, kUser, oldVersion(), committedNow())
                   : pending_documents::addImported({{kId, inserted}}, kUser);
        QCOMPARE(added.error, QString());
        QVERIFY(!added.token.isEmpty());
        if (file == QLatin1String("after") || file == QLatin1String("stepped back") || file == QLatin1String("placed"))
            QCOMPARE(document_files::writeAtomically(path, kPdf), QString());
        if (file == QLatin1String("stepped back")) {
            QFile written(path);
            QVERIFY(written.open(QIODevice::ReadWrite));
            QVERIFY(
                written.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
        }
        if (file == QLatin1String("cut")) QCOMPARE(document_files::writeAtomically(path, kPdf.chopped(6)), QString());
        if (file == QLatin1String("empty")) QCOMPARE(document_files::writeAtomically(path, QByteArray()), QString());
        const Rows otherBefore = rowsOf(source(), QStringLiteral("tb_documentDetails"), kOtherUser) +
                                 rowsOf(source(), QStringLiteral("tb_docTitulares"), kOtherUser);

        const auto database = openedAgain();
        QVERIFY(database);
        const Rows documents = rowsOf(database, QStringLiteral("tb_documentDetails"), kUser);
        QCOMPARE(column(documents, QStringLiteral("docTipo")), types);
        const Rows holders = rowsOf(database, QStringLiteral("tb_docTitulares"), kUser);
        const Rows shares = rowsOf(database, QStringLiteral("tb_docPartilhas"), kUser);
        if (types.isEmpty()) {
            QCOMPARE(holders.size(), 0);
            QCOMPARE(shares.size(), 0);
        } else if (types.first() == QLatin1String("Guardada antes")) {
            QCOMPARE(column(holders, QStringLiteral("titNome")), QStringList{"Antes"});
            QCOMPARE(shares.size(), 0);
        } else if (types.first() == QLatin1String("Antiga")) {
            // The old rows back as they were: its id, its mark, its holder, and no share.
            QCOMPARE(documents.first().value(QStringLiteral("id")).toLongLong(), 1000);
            QCOMPARE(documents.first().value(QStringLiteral("docUpdateState")).toLongLong(), 2);
            QVERIFY(documents.first().value(QStringLiteral("docDataFinalValidade")).isNull());
            QCOMPARE(column(holders, QStringLiteral("titNome")), QStringList{"Antigo"});
            QCOMPARE(shares.size(), 0);
        } else {
            QCOMPARE(column(holders, QStringLiteral("titNome")), QStringList{"Novo"});
            QCOMPARE(column(shares, QStringLiteral("sharedWithNome")), QStringList{"Nova partilha"});
        }
        QCOMPARE(rowsOf(database, QStringLiteral("tb_documentDetails"), kOtherUser) +
                     rowsOf(database, QStringLiteral("tb_docTitulares"), kOtherUser),
                 otherBefore);
        QVERIFY(!QFile::exists(path + QStringLiteral(".part")));
        QVERIFY(!QFile::exists(pending_documents::journalPath()));
    }

    // A commit whose log a failing disk cannot write back: its frames are written, SQLite reports
    // the failed sync and rolls the commit back, and its entry stays, since the frames come back
    // at the next opening of a program killed then. Each row then does one more thing in the same
    // run, and the next opening leaves the rows and files as they were at exit; killed instead, the
    // commit comes back and is repaired.
    void aFailedCommitsEntryActsOnlyWhileItsRowsAreThere_data() {
        QTest::addColumn<bool>("update");  // an update of the document 41; else an import of 43
        QTest::addColumn<QString>("then");
        QTest::newRow("update, nothing more") << true << QStringLiteral("nothing");
        QTest::newRow("update, the document deleted") << true << QStringLiteral("deleted");
        QTest::newRow("update, a share removed") << true << QStringLiteral("share removed");
        QTest::newRow("update, another document committed") << true << QStringLiteral("another");
        QTest::newRow("update, the program killed") << true << QStringLiteral("killed");
        QTest::newRow("import, nothing more") << false << QStringLiteral("nothing");
        // Removed as a user removes a document: its file stays.
        QTest::newRow("import, the document stored again and deleted")
            << false << QStringLiteral("stored again, deleted");
        QTest::newRow("import, another document committed") << false << QStringLiteral("another");
        QTest::newRow("import, the program killed") << false << QStringLiteral("killed");
    }
    void aFailedCommitsEntryActsOnlyWhileItsRowsAreThere() {
        QFETCH(bool, update);
        QFETCH(QString, then);
        const qint64 id = update ? kId : kUsersAlone;
        const QVariantList documentAndUser{id, kUser};
        const QString byDocumentAndUser = QStringLiteral("docIdDownload = ? AND idUserEntity = ?");
        // The update's old file in place, and the version it replaces.
        if (update) QCOMPARE(document_files::writeAtomically(document_files::pdfPath(kId), kPdf), QString());
        pending_documents::StoredRows before;
        for (const QString& table : pending_documents::documentTables())
            before.insert(table, rowsOf(source(), table, kUser));
        const QString newerDate = QStringLiteral("2031-01-01 00:00:00");
        Batch batch = storing(kUsersAlone);
        if (update) {
            // As an update writes a newer version: its holders, then its shares, inserted anew.
            batch = Batch();
            batch.update(QStringLiteral("tb_documentDetails"),
                         {{QStringLiteral("docTipo"), QStringLiteral("Mais nova")},
                          {QStringLiteral("docDataUltimaAtual"), newerDate}},
                         byDocumentAndUser, documentAndUser);
            batch.remove(QStringLiteral("tb_docTitulares"), byDocumentAndUser, documentAndUser);
            batch.insert(QStringLiteral("tb_docTitulares"), asObject(holderRow(kUser, QStringLiteral("Mais novo"))));
            batch.remove(QStringLiteral("tb_docPartilhas"), byDocumentAndUser, documentAndUser);
            batch.insert(QStringLiteral("tb_docPartilhas"),
                         asObject(shareRow(kUser, QStringLiteral("Mais nova partilha"))));
        }
        const Rows atStart = allRows(source());
        pending_documents::Added added;
        {
            refusingLogSync = true;
            // This commit's alone, even where the check below fails.
            const auto syncingAgain = qScopeGuard([] { refusingLogSync = false; });
            QString failure;
            try {
                runTask(source()->commitGivingIds(batch, [&](const QList<qint64>& ids) {
                    const qint64 documentRowId = before.value(QStringLiteral("tb_documentDetails"))
                                                     .value(0)
                                                     .value(QStringLiteral("id"))
                                                     .toLongLong();
                    added =
                        update ? pending_documents::addUpdate(kId, kUser, before,
                                                              {{{QStringLiteral("tb_documentDetails"), {documentRowId}},
                                                                {QStringLiteral("tb_docTitulares"), {ids.value(2)}},
                                                                {QStringLiteral("tb_docPartilhas"), {ids.value(4)}}},
                                                               newerDate,
                                                               QStringLiteral("N-%1").arg(kId)})
                               : pending_documents::addImported({{kUsersAlone, storedRowIds(ids)}}, kUser);
                }));
            } catch (const AppException& error) {
                failure = QString::fromUtf8(error.what());
            }
            // The commit's own failure is told, not that of a rollback that SQLite had made already.
            QVERIFY2(failure.endsWith(QStringLiteral("sql 'COMMIT'")), qPrintable(failure));
        }
        QCOMPARE(added.error, QString());
        // Rolled back: nothing of it stands in this run, and its entry stays.
        QCOMPARE(allRows(source()), atStart);
        QVERIFY(QFile::exists(pending_documents::journalPath()));

        Batch more;
        if (then == QLatin1String("deleted") || then == QLatin1String("stored again, deleted")) {
            if (then == QLatin1String("stored again, deleted")) {
                const QList<qint64> ids = runTask(source()->commitGivingIds(storing(kUsersAlone)));
                const pending_documents::Added again =
                    pending_documents::addImported({{kUsersAlone, storedRowIds(ids)}}, kUser);
                QCOMPARE(document_files::writeAtomically(document_files::pdfPath(kUsersAlone), kPdf), QString());
                QCOMPARE(pending_documents::remove({again.token}), QString());
            }
            for (const QString& table : pending_documents::documentTables())
                more.remove(table, byDocumentAndUser, documentAndUser);
        }
        if (then == QLatin1String("share removed"))
            more.remove(QStringLiteral("tb_docPartilhas"), byDocumentAndUser, documentAndUser);
        if (then == QLatin1String("another")) more = storing(44);
        if (!more.statements().isEmpty()) runTask(source()->commit(more));
        const Rows atExit = allRows(source());
        const QMap<QString, QByteArray> filesAtExit = storedPdfs();

        std::shared_ptr<Database> database;
        if (then == QLatin1String("killed")) {
            // The commit's frames are in the log: a killed program's database, opened without the
            // journal, has its rows.
            const QString held = document_files::folder() + QStringLiteral("/held journal");
            QVERIFY(QFile::rename(pending_documents::journalPath(), held));
            const auto unrepaired = openedAfterAKill();
            QVERIFY(unrepaired);
            QCOMPARE(runTask(unrepaired->rawQuery(
                                 QStringLiteral("SELECT docTipo FROM tb_documentDetails WHERE ") + byDocumentAndUser,
                                 documentAndUser))
                         .value(0)
                         .value(QStringLiteral("docTipo")),
                     QVariant(update ? QStringLiteral("Mais nova") : QStringLiteral("Nova")));
            QVERIFY(QFile::rename(held, pending_documents::journalPath()));
            database = openedAfterAKill();
        } else {
            database = openedAgain();
        }
        QVERIFY(database);
        QCOMPARE(allRows(database), atExit);
        QCOMPARE(storedPdfs(), filesAtExit);
        QVERIFY(!QFile::exists(pending_documents::journalPath()));
        QVERIFY(setAsideJournals().isEmpty());
    }

    void anUnreadableJournalIsSetAsideAndTold_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("not JSON") << QByteArray("41\n");
        QTest::newRow("an entry without its user")
            << QByteArray(R"({"kind":"import","token":"t","id":41,"file":null,"inserted":{}})"
                          "\n");
        QTest::newRow("an update without its rows")
            << QByteArray(R"({"kind":"update","token":"t","id":41,"user":"10231","file":null})"
                          "\n");
        // As an earlier version wrote it: times, not files, and no token.
        QTest::newRow("an entry of an earlier version")
            << QByteArray(R"({"kind":"import","id":41,"user":"10231","since":1})"
                          "\n");
    }
    void anUnreadableJournalIsSetAsideAndTold() {
        QFETCH(QByteArray, content);
        // Whole: its rows are no document that the lines set aside may have left without its file.
        QCOMPARE(document_files::writeAtomically(document_files::pdfPath(kId), kPdf), QString());
        QCOMPARE(document_files::writePrivately(pending_documents::journalPath(), content), QString());
        QStringList lines;
        std::shared_ptr<Database> database;
        {
            test::StdoutCapture console;
            database = openedAgain();
            lines = console.lines();
        }
        QVERIFY(database);
        // Kept aside whole, under a name with the time, and nothing of it applied.
        const QStringList aside = setAsideJournals();
        QCOMPARE(aside.size(), 1);
        const QString asidePath = document_files::folder() + u'/' + aside.first();
        QCOMPARE(contentOf(asidePath), content);
        QCOMPARE(modeOf(asidePath), 0600);
        QCOMPARE(lines
                     .filter(QStringLiteral("A lista de documentos pendentes não pode ser lida; fica guardada em ") +
                             asidePath)
                     .size(),
                 1);
        QCOMPARE(rowsOf(database, QStringLiteral("tb_documentDetails"), kUser).size(), 1);
        QVERIFY(!QFile::exists(pending_documents::journalPath()));
        // Told once, to the window that shows when it comes.
        QCOMPARE(noticesTold() + noticesTold(),
                 QStringList{QString::fromUtf8(l10n::shell::unfinishedImportUnchecked.pt).arg(0)});
        // Imports and updates go on.
        QCOMPARE(pending_documents::addImported({{42, {}}}, kUser).error, QString());
        QCOMPARE(pending_documents::addUpdate(42, kUser, oldVersion(), {}).error, QString());
        QCOMPARE(contentOf(asidePath), content);
    }

    void aNoticeWaitsForAWindowThatCanTellIt() {
        QCOMPARE(document_files::writePrivately(pending_documents::journalPath(), "?\n"), QString());
        QVERIFY(openedAgain());
        int asked = 0;
        failure_notice::setTeller([&asked](const l10n::TextPair&) {
            ++asked;
            return false;
        });
        pending_documents::tellSetAside();
        QCOMPARE(asked, 1);
        int told = 0;
        failure_notice::setTeller([&told](const l10n::TextPair&) {
            ++told;
            return true;
        });
        pending_documents::tellSetAside();
        pending_documents::tellSetAside();
        failure_notice::setTeller({});
        QCOMPARE(asked, 1);
        QCOMPARE(told, 1);
    }

    // A journal that is no plain file of the program's is set aside unread, and told: a FIFO, which
    // would hold up every start; a link, which leads elsewhere (here to a journal that would take
    // the user's rows back); a file larger than any journal, which would be read whole at every
    // start and every adding.
    void aJournalThatIsNoPlainFileIsSetAsideUnread_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("a FIFO") << QStringLiteral("FIFO");
        QTest::newRow("a link to a journal") << QStringLiteral("link");
        QTest::newRow("larger than any journal") << QStringLiteral("large");
    }
    void aJournalThatIsNoPlainFileIsSetAsideUnread() {
        QFETCH(QString, kind);
        // Whole: no row is without its file.
        QCOMPARE(document_files::writeAtomically(document_files::pdfPath(kId), kPdf), QString());
        const QString path = pending_documents::journalPath();
        if (kind == QLatin1String("FIFO")) QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        if (kind == QLatin1String("link")) {
            const QString elsewhere = dir_.filePath(QStringLiteral("journal elsewhere"));
            QCOMPARE(pending_documents::addImported({{kId, rowIdsOf(kUser)}}, kUser).error, QString());
            QVERIFY(QFile::rename(path, elsewhere) && QFile::link(elsewhere, path));
        }
        if (kind == QLatin1String("large")) {
            QFile large(path);
            QVERIFY(large.open(QIODevice::WriteOnly) && large.resize(qint64(64) * 1024 * 1024 + 1));
        }
        const quint64 inode = inodeAt(path);
        QVERIFY(inode != 0);

        const auto database = openedAgain();
        QVERIFY(database);
        const QStringList aside = setAsideJournals();
        QCOMPARE(aside.size(), 1);
        const QString asidePath = document_files::folder() + u'/' + aside.first();
        QCOMPARE(inodeAt(asidePath), inode);
        QCOMPARE(inodeAt(path), quint64(0));
        QCOMPARE(rowsOf(database, QStringLiteral("tb_documentDetails"), kUser).size(), 1);
        QCOMPARE(noticesTold(), QStringList{QString::fromUtf8(l10n::shell::unfinishedImportUnchecked.pt).arg(0)});
        QVERIFY(QFile::remove(asidePath));
    }

    // An entry whose repair fails (here a row of the old version that no table can hold) is set
    // aside alone, like a line that cannot be read, and told once: the journal lets go of it, so a
    // second start finds nothing more to set aside or tell. What it guarded is unknown: the current
    // rows stand, and the document is offered for update again.
    void anEntryThatCannotBeAppliedIsSetAsideOnce_data() {
        QTest::addColumn<QByteArray>("beside");  // a line that cannot be read beside the entry
        QTest::newRow("alone") << QByteArray();
        QTest::newRow("beside an unreadable line") << QByteArray("?");
    }
    void anEntryThatCannotBeAppliedIsSetAsideOnce() {
        QFETCH(QByteArray, beside);
        pending_documents::StoredRows broken = oldVersion();
        broken[QStringLiteral("tb_docTitulares")].first().insert(QStringLiteral("noSuchColumn"), 1);
        QCOMPARE(document_files::writeAtomically(document_files::pdfPath(kId), kPdf), QString());
        QCOMPARE(document_files::writeAtomically(document_files::pdfPath(kId) + QStringLiteral(".part"), kPdf),
                 QString());
        QCOMPARE(pending_documents::addUpdate(kId, kUser, broken, committedNow()).error, QString());
        const QByteArray entry = contentOf(pending_documents::journalPath());
        if (!beside.isEmpty()) {
            QFile journal(pending_documents::journalPath());
            QVERIFY(journal.open(QIODevice::Append));
            QVERIFY(journal.write(beside + '\n') > 0);
        }
        // The first start's database, and the lines and notices of both starts.
        std::shared_ptr<Database> database;
        QStringList lines;
        QStringList told;
        for (int start = 0; start < 2; ++start) {
            test::StdoutCapture console;
            const std::shared_ptr<Database> opened = openedAgain();
            lines << console.lines();
            QVERIFY(opened);
            if (!database) database = opened;
            told << noticesTold();
        }
        QCOMPARE(told.size(), 1);
        const QStringList aside = setAsideJournals();
        QCOMPARE(aside.size(), 1);
        QCOMPARE(contentOf(document_files::folder() + u'/' + aside.first()),
                 beside.isEmpty() ? entry : beside + '\n' + entry);
        QVERIFY(!QFile::exists(pending_documents::journalPath()));
        QCOMPARE(lines.filter(QStringLiteral("Uma entrada da lista de documentos pendentes não foi aplicada: ")).size(),
                 1);
        const Rows documents = rowsOf(database, QStringLiteral("tb_documentDetails"), kUser);
        QCOMPARE(column(documents, QStringLiteral("docTipo")), QStringList{"Nova"});
        QVERIFY(documents.first().value(QStringLiteral("docDataUltimaAtual")).isNull());
        // The new file that waited goes all the same: the repair never needs it.
        QVERIFY(!QFile::exists(document_files::pdfPath(kId) + QStringLiteral(".part")));
    }

    // What a stopped write left in the data folder, found at the next start: files written aside,
    // whether or not a journal is left (an update's new file is written before its entry), and a
    // file that an interrupted pass (whose journal names the document 77) wrote and left without a
    // row. A removed document's file stays, as any file the program did not leave, and so does a
    // file that was in place already when the pass named its document.
    void whatStoppedWritesLeftGoesAtTheNextStart_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("journalled");     // a journal naming the document 77 is left
        QTest::addColumn<bool>("inPlaceBefore");  // the file was there before the journal's entry
        QTest::addColumn<bool>("kept");
        QTest::newRow("an update's new file that never took its place")
            << QStringLiteral("41.pdf.part") << true << false << false;
        QTest::newRow("a file written aside") << QStringLiteral("41.pdf.new5f3a9c0e") << true << false << false;
        QTest::newRow("an update's new file written aside")
            << QStringLiteral("41.pdf.part.new77ab") << true << false << false;
        QTest::newRow("written aside by an earlier version")
            << QStringLiteral("41.pdf.part.Ab3dE9") << true << false << false;
        QTest::newRow("the journal written aside")
            << QStringLiteral("pending_documents.new0c1d") << true << false << false;
        QTest::newRow("an update's new file, without a journal")
            << QStringLiteral("41.pdf.part") << false << false << false;
        QTest::newRow("a file written aside, without a journal")
            << QStringLiteral("41.pdf.new5f3a9c0e") << false << false << false;
        QTest::newRow("the journal written aside, without a journal")
            << QStringLiteral("pending_documents.new0c1d") << false << false << false;
        QTest::newRow("a file of the pass that no row names") << QStringLiteral("77.pdf") << true << false << false;
        QTest::newRow("a file that no row names, in place before the pass named it")
            << QStringLiteral("77.pdf") << true << true << true;
        QTest::newRow("a removed document's file") << QStringLiteral("78.pdf") << true << false << true;
        QTest::newRow("a document's file that another user's row names")
            << QStringLiteral("41.pdf") << true << false << true;
        QTest::newRow("a file of another name") << QStringLiteral("notas.pdf") << true << false << true;
        QTest::newRow("a number written another way") << QStringLiteral("077.pdf") << true << false << true;
        QTest::newRow("a copy the user made") << QStringLiteral("77.pdf.bak") << true << false << true;
        QTest::newRow("a journal kept aside")
            << QStringLiteral("pending_documents-unreadable-20250101-000000-000") << true << false << true;
    }
    void whatStoppedWritesLeftGoesAtTheNextStart() {
        QFETCH(QString, name);
        QFETCH(bool, journalled);
        QFETCH(bool, inPlaceBefore);
        QFETCH(bool, kept);
        // Only the other user stores the document 41.
        Batch batch;
        batch.remove(QStringLiteral("tb_documentDetails"), QStringLiteral("idUserEntity = ?"), {kUser});
        runTask(source()->commit(batch));
        const QString path = document_files::folder() + u'/' + name;
        if (inPlaceBefore) QCOMPARE(document_files::writeAtomically(path, kPdf), QString());
        if (journalled) QCOMPARE(pending_documents::addImported({{77, {}}}, kUser).error, QString());
        if (!inPlaceBefore) QCOMPARE(document_files::writeAtomically(path, kPdf), QString());
        QVERIFY(openedAgain());
        QCOMPARE(QFile::exists(path), kept);
        QFile::remove(path);
    }

    void theJournalIsTheUsersAlone() {
        QVERIFY(QDir().mkpath(document_files::folder()));
        QVERIFY(QFile::setPermissions(document_files::folder(), QFile::Permissions(0x7755)));
        QCOMPARE(pending_documents::addImported({{kId, {}}}, kUser).error, QString());
        QCOMPARE(modeOf(pending_documents::journalPath()), 0600);
        QCOMPARE(modeOf(document_files::folder()), 0700);
    }

    // An import adds its entries on the database worker while the window's thread may end others.
    void entriesAddedFromSeveralThreadsAtOnceAreAllKept() {
        constexpr int kThreads = 6;
        constexpr int kEach = 15;
        std::vector<QString> errors(kThreads);
        std::vector<std::thread> threads;
        for (int thread = 0; thread < kThreads; ++thread)
            threads.emplace_back([thread, &errors] {
                for (int n = 0; n < kEach; ++n) {
                    const qint64 id = 1000 + thread * kEach + n;
                    pending_documents::RowIds rows;
                    for (const QString& table : pending_documents::documentTables()) rows[table] = {id};
                    errors[thread] += pending_documents::addImported({{id, rows}}, kUser).error;
                }
            });
        for (std::thread& thread : threads) thread.join();
        for (const QString& error : errors) QCOMPARE(error, QString());
        // Each entry of a document without its file takes its three rows back.
        qsizetype statements = 0;
        for (const pending_documents::EntryRepair& entry : pending_documents::repair().entries)
            statements += entry.statements.size();
        QCOMPARE(statements, kThreads * kEach * 3);
    }

    // An entry goes by the token of its adding alone: another user's entry of the same document
    // stays, and so does an earlier update's entry that a later update of the document kept.
    void entriesEndByTheirToken() {
        const pending_documents::Added users = pending_documents::addImported({{kId, rowIdsOf(kUser)}}, kUser);
        const pending_documents::Added others =
            pending_documents::addImported({{kId, rowIdsOf(kOtherUser)}}, kOtherUser);
        QVERIFY(!users.token.isEmpty() && users.token != others.token);
        QCOMPARE(pending_documents::remove({users.token}), QString());
        const auto database = openedAgain();
        QVERIFY(database);
        QCOMPARE(rowsOf(database, QStringLiteral("tb_documentDetails"), kUser).size(), 1);
        QCOMPARE(rowsOf(database, QStringLiteral("tb_documentDetails"), kOtherUser).size(), 0);
    }
    // An earlier update of the document left its entry (its rows "Nova" committed over "Antiga"),
    // then a later update commits "Mais nova" and stops before its move. The earlier entry holds
    // the rows of the file in place as long as its own move has not happened; once it has, the
    // later update's entry must hold the rows of the new file in place.
    void aLaterUpdateKeepsTheEarlierEntryOnlyWhileItsOldFileIsInPlace_data() {
        QTest::addColumn<QString>("file");  // none, in place (the old one still), moved (a new one)
        QTest::addColumn<bool>("newEntry");
        QTest::addColumn<QString>("type");  // the user's document afterwards
        QTest::newRow("no file either time") << QStringLiteral("none") << false << QStringLiteral("Antiga");
        QTest::newRow("the earlier move never came") << QStringLiteral("in place") << false << QStringLiteral("Antiga");
        QTest::newRow("the earlier move happened") << QStringLiteral("moved") << true << QStringLiteral("Nova");
    }
    void aLaterUpdateKeepsTheEarlierEntryOnlyWhileItsOldFileIsInPlace() {
        QFETCH(QString, file);
        QFETCH(bool, newEntry);
        QFETCH(QString, type);
        const QString path = document_files::pdfPath(kId);
        if (file != QLatin1String("none")) QCOMPARE(document_files::writeAtomically(path, kPdf), QString());
        const pending_documents::Added earlier = pending_documents::addUpdate(kId, kUser, oldVersion(), committedNow());
        QVERIFY(!earlier.token.isEmpty());
        if (file == QLatin1String("moved")) QCOMPARE(document_files::writeAtomically(path, kPdf), QString());
        pending_documents::StoredRows current;
        for (const QString& table : pending_documents::documentTables())
            current.insert(table, rowsOf(source(), table, kUser));
        const pending_documents::Added later = pending_documents::addUpdate(kId, kUser, current, committedNow());
        QCOMPARE(later.error, QString());
        QCOMPARE(!later.token.isEmpty(), newEntry);
        QVERIFY(later.token != earlier.token);
        Batch newer;
        newer.update(QStringLiteral("tb_documentDetails"), {{QStringLiteral("docTipo"), QStringLiteral("Mais nova")}},
                     QStringLiteral("idUserEntity = ?"), {kUser});
        runTask(source()->commit(newer));

        const auto database = openedAgain();
        QVERIFY(database);
        QCOMPARE(column(rowsOf(database, QStringLiteral("tb_documentDetails"), kUser), QStringLiteral("docTipo")),
                 QStringList{type});
        QVERIFY(!QFile::exists(pending_documents::journalPath()));
    }

    // A journal of one entry that can be read and one line that cannot: the entry is applied (an
    // update of the document 42 whose old file is in place), the line alone is set aside, and every
    // row without its whole file (the document 41 of both users, which the lost line may have
    // described) is taken back and counted in the notice, once for the document. A document whose
    // file cannot be opened (43, a loop of links) may be whole: it stays, counted apart.
    void aJournalsReadableEntriesAreAppliedBesideALineSetAside() {
        constexpr qint64 kOther = 42;
        Batch batch;
        batch.insert(QStringLiteral("tb_documentDetails"),
                     asObject(documentRow(kUser, QStringLiteral("Nova"), 3, kOther)));
        batch.insert(QStringLiteral("tb_documentDetails"),
                     asObject(documentRow(kUser, QStringLiteral("Fechada"), 3, kUsersAlone)));
        runTask(source()->commit(batch));
        QCOMPARE(document_files::writeAtomically(document_files::pdfPath(kOther), kPdf), QString());
        const QString unopened = document_files::pdfPath(kUsersAlone);
        QVERIFY(QFile::link(QFileInfo(unopened).fileName(), unopened));
        QVariantMap old = documentRow(kUser, QStringLiteral("Antiga"), 2, kOther);
        old.insert(QStringLiteral("id"), 2000);
        QCOMPARE(pending_documents::addUpdate(kOther, kUser, {{QStringLiteral("tb_documentDetails"), {old}}},
                                              committedNow(kOther))
                     .error,
                 QString());
        const QByteArray unknown = R"({"kind":"move","token":"t","id":41})";
        QFile journal(pending_documents::journalPath());
        QVERIFY(journal.open(QIODevice::Append));
        QVERIFY(journal.write(unknown + '\n') > 0);
        journal.close();

        const auto database = openedAgain();
        QVERIFY(database);
        QCOMPARE(column(rowsOf(database, QStringLiteral("tb_documentDetails"), kUser), QStringLiteral("docTipo")),
                 (QStringList{"Fechada", "Antiga"}));
        QCOMPARE(rowsOf(database, QStringLiteral("tb_docTitulares"), kUser).size(), 0);
        QCOMPARE(rowsOf(database, QStringLiteral("tb_docPartilhas"), kUser).size(), 0);
        QCOMPARE(rowsOf(database, QStringLiteral("tb_documentDetails"), kOtherUser).size(), 0);
        QCOMPARE(rowsOf(database, QStringLiteral("tb_docTitulares"), kOtherUser).size(), 0);
        const QStringList aside = setAsideJournals();
        QCOMPARE(aside.size(), 1);
        QCOMPARE(contentOf(document_files::folder() + u'/' + aside.first()), unknown + '\n');
        QVERIFY(!QFile::exists(pending_documents::journalPath()));
        QCOMPARE(noticesTold(), QStringList{QString::fromUtf8(l10n::shell::unfinishedImportUnchecked.pt).arg(1) + u' ' +
                                            QString::fromUtf8(l10n::shell::unfinishedImportFilesUnopened.pt).arg(1)});
        QVERIFY(QFile::remove(unopened));
    }

    // The old file of an update told from the new one by inode, size and birth time: a device
    // number that changed (a btrfs subvolume, an NFS or FUSE mount) leaves the file the same, and
    // an entry of the release before, without the birth time, is told by inode and size. An entry
    // of that release recorded no commits either: it is applied as then, whatever the rows (here
    // with a share removed since, which an entry that recorded its commit would leave alone).
    void theOldFileIsToldByInodeSizeAndBirth_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("type");  // the user's document afterwards
        QTest::newRow("the same file") << QString() << QStringLiteral("Antiga");
        QTest::newRow("another device number") << QStringLiteral("device") << QStringLiteral("Antiga");
        QTest::newRow("an entry without the birth time") << QStringLiteral("no birth") << QStringLiteral("Antiga");
        QTest::newRow("another birth time, the inode reused") << QStringLiteral("birth") << QStringLiteral("Nova");
        // Whether the old file is still there cannot be told (here a loop of links): it may be.
        QTest::newRow("a file that cannot be looked up") << QStringLiteral("unknown") << QStringLiteral("Antiga");
        QTest::newRow("an entry without its commits, the rows changed since")
            << QStringLiteral("no commits") << QStringLiteral("Antiga");
        QTest::newRow("an entry with its commits, the rows changed since")
            << QStringLiteral("rows changed") << QStringLiteral("Nova");
    }
    void theOldFileIsToldByInodeSizeAndBirth() {
        QFETCH(QString, change);
        QFETCH(QString, type);
        QCOMPARE(document_files::writeAtomically(document_files::pdfPath(kId), kPdf), QString());
        QCOMPARE(pending_documents::addUpdate(kId, kUser, oldVersion(), committedNow()).error, QString());
        QJsonObject entry = QJsonDocument::fromJson(contentOf(pending_documents::journalPath())).object();
        QJsonObject file = entry.value(QStringLiteral("file")).toObject();
        if (change == QLatin1String("birth") &&
            !document_files::identityOf(document_files::pdfPath(kId)).identity->birth)
            QSKIP("The data folder's file system keeps no birth time");
        if (change == QLatin1String("device"))
            file.insert(QStringLiteral("device"),
                        QString::number(file.value(QStringLiteral("device")).toString().toULongLong() + 1));
        if (change == QLatin1String("no birth")) {
            file.remove(QStringLiteral("birth"));
            file.insert(QStringLiteral("device"), QStringLiteral("1"));
        }
        // A nanosecond after the epoch: the birth time of no file written today.
        if (change == QLatin1String("birth")) file.insert(QStringLiteral("birth"), QStringLiteral("1"));
        entry.insert(QStringLiteral("file"), file);
        if (change == QLatin1String("no commits")) entry.remove(QStringLiteral("committed"));
        if (change == QLatin1String("no commits") || change == QLatin1String("rows changed")) {
            Batch shareRemoved;
            shareRemoved.remove(QStringLiteral("tb_docPartilhas"), QStringLiteral("idUserEntity = ?"), {kUser});
            runTask(source()->commit(shareRemoved));
        }
        QCOMPARE(document_files::writePrivately(pending_documents::journalPath(),
                                                QJsonDocument(entry).toJson(QJsonDocument::Compact) + '\n'),
                 QString());
        const QString path = document_files::pdfPath(kId);
        if (change == QLatin1String("unknown"))
            QVERIFY(QFile::remove(path) && QFile::link(QFileInfo(path).fileName(), path));

        const auto database = openedAgain();
        QVERIFY(database);
        QCOMPARE(column(rowsOf(database, QStringLiteral("tb_documentDetails"), kUser), QStringLiteral("docTipo")),
                 QStringList{type});
        QVERIFY(setAsideJournals().isEmpty());
        QFile::remove(path);
    }

    // Where a sandbox refuses statx, a file is still told from another, and from none.
    void aFileIsToldWhereStatxIsRefused() {
        const QString path = document_files::pdfPath(kId);
        QCOMPARE(document_files::writeAtomically(path, kPdf), QString());
        const std::optional<document_files::FoundFile> found = identityWhereStatxIsRefused(path);
        QVERIFY2(found, "no sandbox could be set");
        QVERIFY(found->known);
        QVERIFY(found->identity);
        QVERIFY(*found->identity == *document_files::identityOf(path).identity);
        const std::optional<document_files::FoundFile> none =
            identityWhereStatxIsRefused(path + QStringLiteral(".none"));
        QVERIFY(none && none->known && !none->identity);
    }
};

QTEST_GUILESS_MAIN(TestPendingDocuments)
#include "tst_pending_documents.moc"
