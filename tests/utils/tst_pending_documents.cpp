// The journal of documents written ahead of their files, and its repair when a database opens:
// against real database files, each opened for the first time after the journal was written.
#include "stdout_capture.h"
#include "task_runner.h"
#include "utils/db_helper.h"
#include "utils/document_files.h"
#include "utils/pending_documents.h"

#include <QtTest>

#include <thread>
#include <vector>

#include <sys/stat.h>

using namespace tw;
using test::runTask;

namespace {

const QString kUser = QStringLiteral("10231");
const QString kOtherUser = QStringLiteral("999");
constexpr qint64 kId = 41;
const QByteArray kPdf = "%PDF-1.4\n%%EOF\n";

QVariantMap documentRow(const QString& user, const QString& type, int updateState) {
    return {{QStringLiteral("docIdDownload"), kId},
            {QStringLiteral("docNum"), QStringLiteral("N-41")},
            {QStringLiteral("docTipo"), type},
            {QStringLiteral("docUpdateState"), updateState},
            {QStringLiteral("docDataFinalValidade"), QVariant()},
            {QStringLiteral("idUserEntity"), user}};
}

QVariantMap holderRow(const QString& user, const QString& name) {
    return {{QStringLiteral("docIdDownload"), kId},
            {QStringLiteral("titNome"), name},
            {QStringLiteral("idUserEntity"), user}};
}

QVariantMap shareRow(const QString& user, const QString& name) {
    return {{QStringLiteral("docIdDownload"), kId},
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

QByteArray contentOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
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

    // A copy of the source that no connection of this process has opened yet, opened.
    std::shared_ptr<Database> openedAgain() {
        runTask(source()->execute(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)")));
        const QString copy = dir_.filePath(QStringLiteral("copy%1.db").arg(++opened_));
        if (!QFile::copy(source()->path(), copy)) return {};
        return runTask(DbHelper().initDb(copy));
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
        QVERIFY(dir_.isValid());
        source();
    }
    void init() {
        pending_documents::clear();
        QFile::remove(document_files::pdfPath(kId));
        QFile::remove(document_files::pdfPath(kId) + QStringLiteral(".part"));
        seed();
    }

    void theRepairTouchesOnlyTheUsersUnfinishedRows_data() {
        QTest::addColumn<bool>("update");
        QTest::addColumn<QString>("file");  // none, older, after, cut, empty, waiting, placed
        QTest::addColumn<QString>("type");  // the user's document afterwards; empty: none
        QTest::newRow("import without its file") << false << QStringLiteral("none") << QString();
        QTest::newRow("import with an older file of the same id") << false << QStringLiteral("older") << QString();
        QTest::newRow("import whose file was written") << false << QStringLiteral("after") << QStringLiteral("Nova");
        // What a power cut may leave of a file written but not yet synced.
        QTest::newRow("import whose file was cut short") << false << QStringLiteral("cut") << QString();
        QTest::newRow("import whose file is empty") << false << QStringLiteral("empty") << QString();
        QTest::newRow("update whose new file still waits")
            << true << QStringLiteral("waiting") << QStringLiteral("Antiga");
        QTest::newRow("update whose new file took its place")
            << true << QStringLiteral("placed") << QStringLiteral("Nova");
    }
    void theRepairTouchesOnlyTheUsersUnfinishedRows() {
        QFETCH(bool, update);
        QFETCH(QString, file);
        QFETCH(QString, type);
        const QString path = document_files::pdfPath(kId);
        if (file == QLatin1String("older") || file == QLatin1String("waiting") || file == QLatin1String("placed"))
            QCOMPARE(document_files::writeAtomically(path, kPdf), QString());
        if (file == QLatin1String("older")) {
            // Left by an earlier import of the same document, perhaps by another user.
            QFile old(path);
            QVERIFY(old.open(QIODevice::ReadWrite));
            QVERIFY(old.setFileTime(QDateTime::currentDateTime().addSecs(-60), QFileDevice::FileModificationTime));
        }
        if (file == QLatin1String("waiting"))
            QCOMPARE(document_files::writeAtomically(path + QStringLiteral(".part"), kPdf), QString());
        QCOMPARE(update ? pending_documents::addUpdate(kId, kUser, oldVersion())
                        : pending_documents::addImported({kId}, kUser),
                 QString());
        if (file == QLatin1String("after")) QCOMPARE(document_files::writeAtomically(path, kPdf), QString());
        if (file == QLatin1String("cut")) QCOMPARE(document_files::writeAtomically(path, kPdf.chopped(6)), QString());
        if (file == QLatin1String("empty")) QCOMPARE(document_files::writeAtomically(path, QByteArray()), QString());
        const Rows otherBefore = rowsOf(source(), QStringLiteral("tb_documentDetails"), kOtherUser) +
                                 rowsOf(source(), QStringLiteral("tb_docTitulares"), kOtherUser);

        const auto database = openedAgain();
        QVERIFY(database);
        const Rows documents = rowsOf(database, QStringLiteral("tb_documentDetails"), kUser);
        QCOMPARE(column(documents, QStringLiteral("docTipo")), type.isEmpty() ? QStringList() : QStringList{type});
        const Rows holders = rowsOf(database, QStringLiteral("tb_docTitulares"), kUser);
        const Rows shares = rowsOf(database, QStringLiteral("tb_docPartilhas"), kUser);
        if (type.isEmpty()) {
            QCOMPARE(holders.size(), 0);
            QCOMPARE(shares.size(), 0);
        } else if (type == QLatin1String("Antiga")) {
            // The old rows back as they were: its id, its mark, its holder, and no share.
            QCOMPARE(documents.first().value(QStringLiteral("id")).toLongLong(), 1000);
            QCOMPARE(documents.first().value(QStringLiteral("docUpdateState")).toLongLong(), 2);
            QVERIFY(documents.first().value(QStringLiteral("docDataFinalValidade")).isNull());
            QCOMPARE(column(holders, QStringLiteral("titNome")), QStringList{"Antigo"});
            QCOMPARE(shares.size(), 0);
            QVERIFY(!QFile::exists(path + QStringLiteral(".part")));
        } else {
            QCOMPARE(column(holders, QStringLiteral("titNome")), QStringList{"Novo"});
            QCOMPARE(column(shares, QStringLiteral("sharedWithNome")), QStringList{"Nova partilha"});
        }
        QCOMPARE(rowsOf(database, QStringLiteral("tb_documentDetails"), kOtherUser) +
                     rowsOf(database, QStringLiteral("tb_docTitulares"), kOtherUser),
                 otherBefore);
        QVERIFY(!QFile::exists(pending_documents::journalPath()));
    }

    void anUnreadableJournalIsKeptAndSaysSo_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("not JSON") << QByteArray("41\n");
        QTest::newRow("an entry without its user") << QByteArray(R"({"kind":"import","id":41,"since":1})"
                                                                 "\n");
        QTest::newRow("an update without its rows")
            << QByteArray(R"({"kind":"update","id":41,"user":"10231","since":1})"
                          "\n");
    }
    void anUnreadableJournalIsKeptAndSaysSo() {
        QFETCH(QByteArray, content);
        QCOMPARE(document_files::writePrivately(pending_documents::journalPath(), content), QString());
        QStringList lines;
        std::shared_ptr<Database> database;
        {
            test::StdoutCapture console;
            database = openedAgain();
            lines = console.lines();
        }
        QVERIFY(database);
        QCOMPARE(lines
                     .filter(QStringLiteral("A lista de documentos pendentes não pode ser lida; fica guardada em ") +
                             pending_documents::journalPath())
                     .size(),
                 1);
        QCOMPARE(contentOf(pending_documents::journalPath()), content);
        QCOMPARE(rowsOf(database, QStringLiteral("tb_documentDetails"), kUser).size(), 1);
        // Nothing writes over it.
        QVERIFY(!pending_documents::addImported({42}, kUser).isEmpty());
        QVERIFY(!pending_documents::addUpdate(42, kUser, oldVersion()).isEmpty());
        QCOMPARE(contentOf(pending_documents::journalPath()), content);
    }

    void aJournalThatCannotBeAppliedIsKept() {
        pending_documents::StoredRows broken = oldVersion();
        broken[QStringLiteral("tb_docTitulares")].first().insert(QStringLiteral("noSuchColumn"), 1);
        QCOMPARE(document_files::writeAtomically(document_files::pdfPath(kId) + QStringLiteral(".part"), kPdf),
                 QString());
        QCOMPARE(pending_documents::addUpdate(kId, kUser, broken), QString());
        const QByteArray journal = contentOf(pending_documents::journalPath());
        QStringList lines;
        std::shared_ptr<Database> database;
        {
            test::StdoutCapture console;
            database = openedAgain();
            lines = console.lines();
        }
        QVERIFY(database);
        QCOMPARE(lines.filter(QStringLiteral("A lista de documentos pendentes não foi aplicada: ")).size(), 1);
        QCOMPARE(contentOf(pending_documents::journalPath()), journal);
        // All or nothing: the current rows stand until the journal can be applied.
        QCOMPARE(column(rowsOf(database, QStringLiteral("tb_documentDetails"), kUser), QStringLiteral("docTipo")),
                 QStringList{"Nova"});
        QVERIFY(QFile::exists(document_files::pdfPath(kId) + QStringLiteral(".part")));
    }

    void theJournalIsTheUsersAlone() {
        QVERIFY(QDir().mkpath(document_files::folder()));
        QVERIFY(QFile::setPermissions(document_files::folder(), QFile::Permissions(0x7755)));
        QCOMPARE(pending_documents::addImported({kId}, kUser), QString());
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
                for (int n = 0; n < kEach; ++n)
                    errors[thread] += pending_documents::addImported({1000 + thread * kEach + n}, kUser);
            });
        for (std::thread& thread : threads) thread.join();
        for (const QString& error : errors) QCOMPARE(error, QString());
        // Each entry of a document without its file takes its rows back from the three tables.
        QCOMPARE(pending_documents::repair().statements.size(), kThreads * kEach * 3);
    }

    void entriesEndByDocumentAndUser() {
        QCOMPARE(pending_documents::addImported({kId, 42}, kUser), QString());
        QCOMPARE(pending_documents::addImported({kId}, kOtherUser), QString());
        QCOMPARE(pending_documents::remove({kId}, kUser), QString());
        // The other user's entry and the user's other document stay: their rows go at the next
        // opening, the user's finished one stays.
        const auto database = openedAgain();
        QVERIFY(database);
        QCOMPARE(rowsOf(database, QStringLiteral("tb_documentDetails"), kUser).size(), 1);
        QCOMPARE(rowsOf(database, QStringLiteral("tb_documentDetails"), kOtherUser).size(), 0);
    }
};

QTEST_GUILESS_MAIN(TestPendingDocuments)
#include "tst_pending_documents.moc"
