// An import or update killed with SIGKILL at its most fragile places, for real: the pipeline
// runs in a child process of this program against the stand-in, is killed there, the database is
// opened again in another child process, and this process checks what the user is left with.
// Each stored row has its whole file, the other user's rows are untouched, and what was lost is
// offered again; an update leaves the old version or the new one, whole. So do syncs made to fail
// in the child (TIDEWATCH_FAIL_AT), which it tells as documents not stored. Each child starts as
// the program does, as the user's one copy: a second start in the middle of an import touches
// nothing.
#include "../documentLists/document_seed.h"
#include "data_ref/documents_pdf_ref.h"
#include "secure_storage/secure_storage_plugin.h"
#include "standin_session.h"
#include "utils/document_files.h"
#include "utils/pending_documents.h"
#include "utils/single_copy.h"
#include "view_model/synchronization/documents_import_imp.h"
#include "view_model/synchronization/documents_update_imp.h"
#include "view_model/synchronization/import_pipeline.h"

#include <QDir>
#include <QProcess>
#include <QtTest>

#include <csignal>
#include <cstdio>
#include <functional>

#include <unistd.h>

using namespace tw;
using namespace tw::sync;
using test::runTask;

namespace {

const QString kUser = QStringLiteral("10231");
const QString kOtherUser = QStringLiteral("999");
// Documents the stand-in offers the demo user for import.
const QStringList kOffered{QStringLiteral("CIM-PT-2019-004512"), QStringLiteral("STCW-VI1-2021-11873"),
                           QStringLiteral("CMED-2025-087331")};
const QList<qint64> kOfferedIds{700101, 700102, 700103};
// A stored document of which the stand-in holds a newer version once bumped.
const QString kUpdated = QStringLiteral("CC-MCP-2018-000977");
constexpr qint64 kUpdatedId = 700104;
const QString kOldType = QStringLiteral("Certificado antigo");
const QByteArray kOldPdf = "%PDF-1.4\n% the version stored before\n%%EOF\n";
const QByteArray kOtherUsersPdf = "%PDF-1.4\n% left by the other user's import\n%%EOF\n";

const QByteArray kFrontAsked = "front asked";
const QByteArray kFirstPassEnded = "first pass ended";

// In the child: runs one pipeline as the bar does ("import" or "update", then the largest number
// of chunks side by side and the documents' numbers), or two updates one after the other, the
// second once a line comes on its input ("update-twice"), or only opens the database ("reopen"),
// then ends normally. It first claims the user's one copy, as the program does at start: a copy
// that does not get it ends at once.
int runChild(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const SingleCopy::Claim claim = SingleCopy::claim();
    if (!claim.lock) return claim.exitCode;
    claim.server->setFrontHandler([](const QByteArray&) {
        std::printf("%s\n", kFrontAsked.constData());
        std::fflush(stdout);
        return true;
    });
    if (!loadSqliteLibrary()) return 2;
    const auto engine = test::attachEngine({TwSecureStoragePluginRegisterWithRegistrar});
    if (applyDeploymentSettings()) return 3;
    const QString what = QString::fromLocal8Bit(argv[2]);
    if (what == QLatin1String("reopen")) {
        runTask(DbHelper().db());
        return 0;
    }
    QObject screen;
    PipelineRun run;
    run.context = &screen;
    run.mode = what.startsWith(QLatin1String("update")) ? PipelineMode::Update : PipelineMode::Import;
    run.maxAppThreads = argc > 3 ? QByteArray(argv[3]).toInt() : 1;
    for (int index = 4; index < argc; ++index) run.docNums << QString::fromLocal8Bit(argv[index]);
    state::Store store;
    const int passes = what == QLatin1String("update-twice") ? 2 : 1;
    for (int pass = 0; pass < passes; ++pass) {
        if (pass > 0) {
            std::printf("%s\n", kFirstPassEnded.constData());
            std::fflush(stdout);
            char line[16];
            if (!std::fgets(line, sizeof line, stdin)) return 4;
        }
        const PipelineOutcome outcome = runTask(runImportPipeline(run, store), 60000);
        std::printf("stored %d\n", outcome.stored);
        std::fflush(stdout);
    }
    return 0;
}

Rows rowsOf(const QString& table, const QString& user) {
    return runTask(test::seedDatabase()->rawQuery(
        QStringLiteral("SELECT * FROM %1 WHERE idUserEntity = ? ORDER BY docIdDownload, id").arg(table), {user}));
}

QByteArray fileOf(qint64 id) {
    QFile file(document_files::pdfPath(id));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList waitingFiles() { return QDir(document_files::folder()).entryList({QStringLiteral("*.part")}); }

// Every file of the data folder (database, journal, PDFs, lock) by name, with its bytes.
QMap<QString, QByteArray> dataFiles() {
    QMap<QString, QByteArray> files;
    const QDir folder(document_files::folder());
    for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden)) {
        QFile file(folder.filePath(name));
        files.insert(name, file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("unreadable"));
    }
    return files;
}

}  // namespace

class TestKilledImport : public QObject {
    Q_OBJECT
    test::StandinSession session_;
    QObject screen_;
    Rows otherUsersRows_;
    // The step whose sync the next child fails (TIDEWATCH_FAIL_AT); none when empty.
    QString failAt_;
    // What the children said on their output.
    QByteArray said_;

    QByteArray pdfOf(qint64 id) {
        return runTask(getDocumentsPdfData(QString::number(id), runTask(SecureStorage().getLoginDetails())));
    }

    // Starts the child; gives it back running. Its output is read here with ForwardedErrorChannel.
    std::unique_ptr<QProcess> startChild(const QStringList& arguments, const QString& killAt,
                                         QProcess::ProcessChannelMode channels = QProcess::ForwardedChannels) {
        auto child = std::make_unique<QProcess>();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        if (killAt.isEmpty()) environment.remove(QStringLiteral("TIDEWATCH_KILL_AT"));
        else environment.insert(QStringLiteral("TIDEWATCH_KILL_AT"), killAt);
        if (failAt_.isEmpty()) environment.remove(QStringLiteral("TIDEWATCH_FAIL_AT"));
        else environment.insert(QStringLiteral("TIDEWATCH_FAIL_AT"), failAt_);
        child->setProcessEnvironment(environment);
        child->setProcessChannelMode(channels);
        child->start(QCoreApplication::applicationFilePath(), QStringList{QStringLiteral("--child")} + arguments);
        return child;
    }

    // The next opening of the database, in a process of its own.
    bool reopen() {
        auto child = startChild({QStringLiteral("reopen")}, {});
        return child->waitForFinished(30000) && child->exitStatus() == QProcess::NormalExit && child->exitCode() == 0;
    }

    // The other user's rows of the same documents, and an old file of one of them.
    void seedOtherUser() {
        test::seed({{700101,
                     QStringLiteral("[TITULAR]"),
                     1,
                     QStringLiteral("Cédula"),
                     QStringLiteral("111111111"),
                     {},
                     {},
                     kOtherUser},
                    {700102,
                     QStringLiteral("[TITULAR]"),
                     1,
                     QStringLiteral("STCW"),
                     QStringLiteral("111111111"),
                     {},
                     {},
                     kOtherUser},
                    {kUpdatedId,
                     QStringLiteral("[TITULAR]"),
                     1,
                     QStringLiteral("Alheio"),
                     QStringLiteral("111111111"),
                     {},
                     {},
                     kOtherUser}});
        QCOMPARE(document_files::writeAtomically(document_files::pdfPath(700102), kOtherUsersPdf), QString());
        // Older than anything the child will write.
        QFile old(document_files::pdfPath(700102));
        QVERIFY(old.open(QIODevice::ReadWrite));
        QVERIFY(old.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
        otherUsersRows_.clear();
        for (const QString& table : pending_documents::documentTables()) otherUsersRows_ << rowsOf(table, kOtherUser);
    }

    // The user's stored version of the updated document, marked as having a newer one.
    void seedOldVersion() {
        test::SeedDocument old{kUpdatedId, QStringLiteral("[TITULAR]"), 1,
                               kOldType,   QStringLiteral("222222222"), QStringLiteral("Titular antigo")};
        old.updateState = 2;
        QVariantMap row = test::documentRow(old);
        row[QStringLiteral("docNum")] = kUpdated;
        Batch batch;
        batch.insert(QStringLiteral("tb_documentDetails"), test::asRow(row));
        batch.insert(QStringLiteral("tb_docTitulares"),
                     test::asRow({{QStringLiteral("titNifNipc"), QStringLiteral("222222222")},
                                  {QStringLiteral("titNome"), QStringLiteral("Titular antigo")},
                                  {QStringLiteral("titTipo"), QStringLiteral("PESS")},
                                  {QStringLiteral("docIdDownload"), kUpdatedId},
                                  {QStringLiteral("idUserEntity"), kUser}}));
        batch.insert(QStringLiteral("tb_docPartilhas"),
                     test::asRow({{QStringLiteral("sharedWithNif"), QStringLiteral("333333333")},
                                  {QStringLiteral("sharedWithNome"), QStringLiteral("Partilha antiga")},
                                  {QStringLiteral("docIdDownload"), kUpdatedId},
                                  {QStringLiteral("idUserEntity"), kUser}}));
        runTask(test::seedDatabase()->commit(batch));
        QCOMPARE(document_files::writeAtomically(document_files::pdfPath(kUpdatedId), kOldPdf), QString());
    }

    void checkOtherUserUntouched() {
        Rows now;
        for (const QString& table : pending_documents::documentTables()) now << rowsOf(table, kOtherUser);
        QCOMPARE(now, otherUsersRows_);
    }

    // Every document row of the user has its whole file, the one the backend sends.
    void checkEveryRowHasItsFile() {
        for (const QVariantMap& row : rowsOf(QStringLiteral("tb_documentDetails"), kUser)) {
            const qint64 id = row.value(QStringLiteral("docIdDownload")).toLongLong();
            const QByteArray file = fileOf(id);
            QVERIFY2(document_files::looksLikePdf(file), qPrintable(QString::number(id)));
            if (id != kUpdatedId) QCOMPARE(file, pdfOf(id));
        }
        QCOMPARE(waitingFiles(), QStringList());
    }

    // After an import of kOffered: the user's rows are those of kept, each with its whole file,
    // and the rest is offered again.
    void checkImported(const QList<qint64>& kept) {
        QList<qint64> stored;
        for (const QVariantMap& row : rowsOf(QStringLiteral("tb_documentDetails"), kUser))
            stored << row.value(QStringLiteral("docIdDownload")).toLongLong();
        QCOMPARE(stored, kept);
        // Holders and shares only of the rows that stayed.
        for (const char* table : {"tb_docTitulares", "tb_docPartilhas"})
            for (const QVariantMap& row : rowsOf(QString::fromLatin1(table), kUser))
                QVERIFY(kept.contains(row.value(QStringLiteral("docIdDownload")).toLongLong()));
        checkEveryRowHasItsFile();
        checkOtherUserUntouched();
        QVERIFY(!QFile::exists(pending_documents::journalPath()));
        // What is missing is offered again; what is kept is not.
        const QStringList offered = offeredForImport();
        for (int index = 0; index < kOffered.size(); ++index)
            QCOMPARE(offered.contains(kOffered[index]), !kept.contains(kOfferedIds[index]));
    }

    // After an update of kUpdated: the old version (oldRows, kOldPdf), the newer one (newPdf), or
    // the version of firstRows and firstPdf, every row with its file.
    void checkUpdated(const QString& left, const Rows& oldRows, const QByteArray& newPdf, const Rows& firstRows = {},
                      const QByteArray& firstPdf = {}) {
        checkOtherUserUntouched();
        checkEveryRowHasItsFile();
        QVERIFY(!QFile::exists(pending_documents::journalPath()));
        const Rows document = rowsOf(QStringLiteral("tb_documentDetails"), kUser);
        QCOMPARE(document.size(), 1);
        const Rows holders = rowsOf(QStringLiteral("tb_docTitulares"), kUser);
        Rows now;
        for (const QString& table : pending_documents::documentTables()) now << rowsOf(table, kUser);
        if (left == QLatin1String("newer")) {
            QCOMPARE(fileOf(kUpdatedId), newPdf);
            QVERIFY(document.first().value(QStringLiteral("docTipo")).toString() != kOldType);
            QCOMPARE(holders.size(), 1);
            QVERIFY(holders.first().value(QStringLiteral("titNome")).toString() != QStringLiteral("Titular antigo"));
            QVERIFY(!offeredForUpdate().contains(kUpdated));
        } else if (left == QLatin1String("first newer")) {
            // Its rows as they were with its file, and the version after it offered.
            QCOMPARE(now, firstRows);
            QCOMPARE(fileOf(kUpdatedId), firstPdf);
            QVERIFY(offeredForUpdate().contains(kUpdated));
        } else {
            // The old version, every row as it was, with its mark and its file.
            QCOMPARE(now, oldRows);
            QCOMPARE(document.first().value(QStringLiteral("docUpdateState")).toLongLong(), 2);
            QCOMPARE(fileOf(kUpdatedId), kOldPdf);
            QVERIFY(offeredForUpdate().contains(kUpdated));
        }
    }

    QStringList offeredForImport() {
        const QStringList stored = DocumentsImportImp::docNumsOf(runTask(DocumentsImportImp().selectBdDocuments()));
        QStringList numbers;
        for (const auto& row : runTask(DocumentsImportImp().displayData(&screen_, stored)).resultData)
            numbers << row->docNum;
        return numbers;
    }

    QStringList offeredForUpdate() {
        const Rows stored = runTask(DocumentsUpdateImp().selectBdDocuments());
        QStringList numbers;
        for (const auto& row :
             runTask(DocumentsUpdateImp().displayData(&screen_, DocumentsUpdateImp::compactOf(stored))).resultData)
            numbers << row->docNum;
        return numbers;
    }

    // The stand-in has seen the request of the document's PDF.
    bool asked(qint64 id) {
        for (const auto& entry : session_.server().requestLog(QStringLiteral("getDocContent")))
            if (entry.query == QStringLiteral("id=%1").arg(id)) return true;
        return false;
    }

    // Runs the child until it is killed: by its kill point, or here once the stand-in has seen
    // the request of stalledId, whose body stops halfway. Without either, it runs to its end.
    // Between the passes of "update-twice", betweenPasses runs and the stand-in gets a version
    // newer still.
    void runUntilKilled(const QStringList& arguments, const QString& killAt, qint64 stalledId,
                        const std::function<void()>& betweenPasses = {}) {
        if (stalledId > 0)
            QVERIFY(session_.server().setFault(
                QStringLiteral("getDocContent"),
                QJsonObject{{"cut", -2}, {"stall", true}, {"match", QStringLiteral("id=%1").arg(stalledId)}}));
        // Only the child's requests: this process may have fetched the same PDF before.
        QVERIFY(session_.server().clearRequestLog());
        auto child = startChild(arguments, killAt, QProcess::ForwardedErrorChannel);
        QVERIFY(child->waitForStarted(10000));
        said_.clear();
        if (arguments.first() == QLatin1String("update-twice")) {
            QTRY_VERIFY_WITH_TIMEOUT((said_ += child->readAllStandardOutput()).contains(kFirstPassEnded), 60000);
            if (betweenPasses) betweenPasses();
            // Dated after the first: the rows differ from the first version's, not only the file.
            QVERIFY(!session_.server().bumpVersion(kUpdated, QStringLiteral("2031-01-01 00:00:00")).isEmpty());
            QVERIFY(child->write("\n") == 1);
        }
        if (stalledId > 0) {
            QTRY_VERIFY_WITH_TIMEOUT(asked(stalledId), 30000);
            ::kill(pid_t(child->processId()), SIGKILL);
        }
        QVERIFY(child->waitForFinished(60000));
        said_ += child->readAllStandardOutput();
        QVERIFY(session_.server().clearFaults());
        if (killAt.isEmpty() && stalledId == 0) {
            QCOMPARE(child->exitStatus(), QProcess::NormalExit);
            QCOMPARE(child->exitCode(), 0);
            return;
        }
        // Killed, not ended: the place was reached.
        QCOMPARE(child->exitStatus(), QProcess::CrashExit);
        // The killed copy's lock stays behind; the next start takes it over.
        QVERIFY(QFile::exists(SingleCopy::lockPath()));
    }

private Q_SLOTS:
    void initTestCase() {
        const QString failed =
            session_.start({TwSecureStoragePluginRegisterWithRegistrar}, std::chrono::milliseconds(10000));
        QVERIFY2(failed.isEmpty(), qPrintable(failed));
        QVERIFY(test::registerDemoUser(session_.server(), &screen_));
    }
    void init() {
        QVERIFY(session_.server().clearFaults());
        QVERIFY(session_.server().resetState(true));
        QVERIFY(session_.server().clearRequestLog());
        test::clearDocuments();
        QDir folder(document_files::folder());
        for (const QString& name : folder.entryList({QStringLiteral("*.pdf"), QStringLiteral("*.part")}))
            folder.remove(name);
        pending_documents::clear();
        failAt_.clear();
    }
    void cleanupTestCase() { session_.stop(); }

    void aKilledImportLeavesWholeDocumentsOnly_data() {
        // With one thread the three documents are one chunk, fetched one after another; with
        // three, three chunks of one.
        QTest::addColumn<int>("threads");
        QTest::addColumn<QString>("killAt");
        QTest::addColumn<qint64>("stalledId");
        QTest::addColumn<QList<qint64>>("kept");
        // The clock set back an hour after the rows: the files written since look older than them.
        QTest::addColumn<bool>("clockSetBack");
        // A step made to fail before the kill.
        QTest::addColumn<QString>("failAt");
        QTest::newRow("after the first chunk's rows")
            << 3 << QStringLiteral("import-rows-committed:1") << qint64(0) << QList<qint64>{} << false << QString();
        QTest::newRow("after every chunk's rows")
            << 3 << QStringLiteral("import-rows-committed:3") << qint64(0) << QList<qint64>{} << false << QString();
        QTest::newRow("in the middle of the second PDF")
            << 1 << QString() << qint64(700102) << QList<qint64>{700101} << false << QString();
        QTest::newRow("after two PDFs") << 1 << QStringLiteral("import-file-written:2") << qint64(0)
                                        << QList<qint64>{700101, 700102} << false << QString();
        QTest::newRow("after two PDFs written once the clock was set back")
            << 1 << QStringLiteral("import-file-written:2") << qint64(0) << QList<qint64>{700101, 700102} << true
            << QString();
        // The commit that failed may come back from the database's log: as here, where it took place.
        QTest::newRow("after a chunk's failed commit and another chunk's rows")
            << 3 << QStringLiteral("import-rows-committed:2") << qint64(0) << QList<qint64>{} << false
            << QStringLiteral("commit:1");
    }
    void aKilledImportLeavesWholeDocumentsOnly() {
        QFETCH(int, threads);
        QFETCH(QString, killAt);
        QFETCH(qint64, stalledId);
        QFETCH(QList<qint64>, kept);
        QFETCH(bool, clockSetBack);
        QFETCH(QString, failAt);
        failAt_ = failAt;
        seedOtherUser();
        runUntilKilled(QStringList{QStringLiteral("import"), QString::number(threads)} + kOffered, killAt, stalledId);
        if (clockSetBack)
            for (const qint64 id : kOfferedIds) {
                QFile written(document_files::pdfPath(id));
                if (!written.exists()) continue;
                QVERIFY(written.open(QIODevice::ReadWrite));
                QVERIFY(written.setFileTime(QDateTime::currentDateTime().addSecs(-7200),
                                            QFileDevice::FileModificationTime));
            }
        failAt_.clear();
        QVERIFY(reopen());
        checkImported(kept);
    }

    void aKilledUpdateLeavesTheOldOrTheNewVersionWhole_data() {
        QTest::addColumn<QString>("killAt");
        QTest::addColumn<qint64>("stalledId");
        // The move of the new file lost, as a power cut before its folder reached the disk leaves
        // it: the old file in its place again, and no new file beside it.
        QTest::addColumn<bool>("moveLost");
        // A step made to fail before the kill, and whether a second update of the document follows
        // the first in the same run, of a version newer still.
        QTest::addColumn<QString>("failAt");
        QTest::addColumn<bool>("twice");
        // The version left: "old", "newer", or "first newer" (the first update's).
        QTest::addColumn<QString>("left");
        const QString old = QStringLiteral("old");
        const QString newer = QStringLiteral("newer");
        QTest::newRow("in the middle of the PDF") << QString() << kUpdatedId << false << QString() << false << old;
        QTest::newRow("after the old rows were journalled")
            << QStringLiteral("update-journaled") << qint64(0) << false << QString() << false << old;
        QTest::newRow("after the new rows, before the file")
            << QStringLiteral("update-rows-committed") << qint64(0) << false << QString() << false << old;
        QTest::newRow("after the file took its place")
            << QStringLiteral("update-file-placed") << qint64(0) << false << QString() << false << newer;
        QTest::newRow("after the file took its place, the move then lost")
            << QStringLiteral("update-file-placed") << qint64(0) << true << QString() << false << old;
        // The first update's folder sync after its move fails: its entry outlives the move.
        QTest::newRow("an entry left after its move, then a later update killed before its move")
            << QStringLiteral("update-rows-committed:2") << qint64(0) << false << QStringLiteral("folder-sync:3")
            << true << QStringLiteral("first newer");
        // The commit that failed may come back from the database's log: as here, where it took place.
        QTest::newRow("a failed commit, then a later update killed before its move")
            << QStringLiteral("update-rows-committed:1") << qint64(0) << false << QStringLiteral("commit:1") << true
            << old;
    }
    void aKilledUpdateLeavesTheOldOrTheNewVersionWhole() {
        QFETCH(QString, killAt);
        QFETCH(qint64, stalledId);
        QFETCH(bool, moveLost);
        QFETCH(QString, failAt);
        QFETCH(bool, twice);
        QFETCH(QString, left);
        failAt_ = failAt;
        seedOtherUser();
        seedOldVersion();
        // The old file itself, under a second name, to be put back in place.
        const QString path = document_files::pdfPath(kUpdatedId);
        const QString oldFile = path + QStringLiteral(".old");
        if (moveLost) QCOMPARE(::link(QFile::encodeName(path).constData(), QFile::encodeName(oldFile).constData()), 0);
        Rows oldRows;
        for (const QString& table : pending_documents::documentTables()) oldRows << rowsOf(table, kUser);
        session_.server().bumpVersion(kUpdated);
        const QByteArray newPdf = pdfOf(kUpdatedId);
        QVERIFY(newPdf != kOldPdf);

        // What the first of two updates left, read while the second waits.
        Rows firstRows;
        QByteArray firstPdf;
        runUntilKilled(
            {twice ? QStringLiteral("update-twice") : QStringLiteral("update"), QStringLiteral("1"), kUpdated}, killAt,
            stalledId, [&] {
                for (const QString& table : pending_documents::documentTables()) firstRows << rowsOf(table, kUser);
                firstPdf = fileOf(kUpdatedId);
            });
        if (moveLost)
            QCOMPARE(::rename(QFile::encodeName(oldFile).constData(), QFile::encodeName(path).constData()), 0);
        failAt_.clear();
        QVERIFY(reopen());
        checkUpdated(left, oldRows, newPdf, firstRows, firstPdf);
    }

    // An update killed after its new rows, whose journal line then cannot be read (here its kind
    // is one no release writes): the newer rows may stand over the older file, so the next list
    // offers the update again, and the update brings the newer version whole. The other user's
    // rows, each with its whole file, are not touched.
    void anUpdateWhoseLineIsSetAsideIsOfferedAgain() {
        seedOtherUser();
        QCOMPARE(document_files::writeAtomically(document_files::pdfPath(700101), kOtherUsersPdf), QString());
        seedOldVersion();
        session_.server().bumpVersion(kUpdated);
        const QByteArray newPdf = pdfOf(kUpdatedId);
        Rows oldRows;
        for (const QString& table : pending_documents::documentTables()) oldRows << rowsOf(table, kUser);
        runUntilKilled({QStringLiteral("update"), QStringLiteral("1"), kUpdated},
                       QStringLiteral("update-rows-committed"), 0);
        QFile journal(pending_documents::journalPath());
        QVERIFY(journal.open(QIODevice::ReadOnly));
        QByteArray line = journal.readAll();
        journal.close();
        QVERIFY(line.contains("\"kind\":\"update\""));
        line.replace("\"kind\":\"update\"", "\"kind\":\"replace\"");
        QCOMPARE(document_files::writePrivately(pending_documents::journalPath(), line), QString());
        QVERIFY(reopen());
        checkOtherUserUntouched();
        QVERIFY(offeredForUpdate().contains(kUpdated));
        runUntilKilled({QStringLiteral("update"), QStringLiteral("1"), kUpdated}, {}, 0);
        checkUpdated(QStringLiteral("newer"), oldRows, newPdf);
    }

    // A sync made to fail at each step of an import (three documents) or an update: the child
    // tells that no document was stored, the journal keeps the entries whose work may not be on
    // disk, and the next start leaves every row with its whole file, the documents whole or
    // offered again.
    void aFailedSyncIsToldAndRepairedAtTheNextStart_data() {
        QTest::addColumn<bool>("update");
        QTest::addColumn<QString>("failAt");
        QTest::addColumn<bool>("journalLeft");
        // After the next start: every document stored (import), the newer version (update).
        QTest::addColumn<bool>("stored");
        QTest::newRow("import: the entries' file sync") << false << QStringLiteral("file-sync:1") << false << false;
        QTest::newRow("import: the entries' folder sync") << false << QStringLiteral("folder-sync:1") << true << false;
        QTest::newRow("import: the commit") << false << QStringLiteral("commit:1") << true << false;
        QTest::newRow("import: the files' sync") << false << QStringLiteral("syncfs:1") << true << true;
        QTest::newRow("import: the journal's folder sync at the end")
            << false << QStringLiteral("folder-sync:2") << false << true;
        QTest::newRow("update: the new file's sync") << true << QStringLiteral("file-sync:1") << false << false;
        QTest::newRow("update: the new file's folder sync")
            << true << QStringLiteral("folder-sync:1") << false << false;
        QTest::newRow("update: the entry's file sync") << true << QStringLiteral("file-sync:2") << false << false;
        QTest::newRow("update: the entry's folder sync") << true << QStringLiteral("folder-sync:2") << true << false;
        QTest::newRow("update: the commit") << true << QStringLiteral("commit:1") << true << false;
        QTest::newRow("update: the move's folder sync") << true << QStringLiteral("folder-sync:3") << true << true;
        QTest::newRow("update: the journal's folder sync at the end")
            << true << QStringLiteral("folder-sync:4") << false << true;
    }
    void aFailedSyncIsToldAndRepairedAtTheNextStart() {
        QFETCH(bool, update);
        QFETCH(QString, failAt);
        QFETCH(bool, journalLeft);
        QFETCH(bool, stored);
        seedOtherUser();
        Rows oldRows;
        QByteArray newPdf;
        if (update) {
            seedOldVersion();
            for (const QString& table : pending_documents::documentTables()) oldRows << rowsOf(table, kUser);
            session_.server().bumpVersion(kUpdated);
            newPdf = pdfOf(kUpdatedId);
        }
        failAt_ = failAt;
        runUntilKilled(update ? QStringList{QStringLiteral("update"), QStringLiteral("1"), kUpdated}
                              : QStringList{QStringLiteral("import"), QStringLiteral("1")} + kOffered,
                       {}, 0);
        failAt_.clear();
        QVERIFY2(said_.split('\n').contains("stored 0"), said_.constData());
        QCOMPARE(QFile::exists(pending_documents::journalPath()), journalLeft);
        QVERIFY(reopen());
        if (update) checkUpdated(stored ? QStringLiteral("newer") : QStringLiteral("old"), oldRows, newPdf);
        else checkImported(stored ? kOfferedIds : QList<qint64>{});
    }

    // Started again while the first copy imports (stalled at its second PDF), the program opens
    // nothing: the database's first opening would repair, over the first copy's live journal, what
    // that copy is still writing. The first copy's rows, files and journal come through whole, and
    // it reports exactly what is stored.
    void aSecondStartDuringAnImportTouchesNothing() {
        // The second PDF is answered long after the second start has ended; only the first copy's
        // request waits, not this process's own reading of the PDFs below.
        QVERIFY(session_.server().setFault(
            QStringLiteral("getDocContent"),
            QJsonObject{{"delay", 10000}, {"times", 1}, {"match", QStringLiteral("id=700102")}}));
        auto first = startChild(QStringList{QStringLiteral("import"), QStringLiteral("1")} + kOffered, {},
                                QProcess::ForwardedErrorChannel);
        QVERIFY(first->waitForStarted(10000));
        QTRY_VERIFY_WITH_TIMEOUT(asked(700102), 30000);
        const QMap<QString, QByteArray> before = dataFiles();
        // In the middle: every row committed, the first PDF written, the journal naming the rest.
        QVERIFY(before.contains(QStringLiteral("700101.pdf")));
        QVERIFY(!before.contains(QStringLiteral("700102.pdf")));
        QVERIFY(QFile::exists(pending_documents::journalPath()));

        auto second = startChild({QStringLiteral("reopen")}, {}, QProcess::ForwardedErrorChannel);
        QVERIFY(second->waitForFinished(30000));
        QCOMPARE(second->exitStatus(), QProcess::NormalExit);
        QCOMPARE(second->exitCode(), 0);
        QCOMPARE(second->readAllStandardOutput(),
                 QByteArray("tidewatch is already running: it was asked to bring its window to the front\n"));
        QCOMPARE(dataFiles(), before);
        // Still waiting for its second PDF: what was compared was the import's middle.
        QCOMPARE(first->state(), QProcess::Running);

        QVERIFY(first->waitForFinished(60000));
        QCOMPARE(first->exitStatus(), QProcess::NormalExit);
        QCOMPARE(first->exitCode(), 0);
        const QList<QByteArray> said = first->readAllStandardOutput().split('\n');
        QVERIFY(said.contains(kFrontAsked));
        QList<qint64> stored;
        QStringList files;
        for (const QVariantMap& row : rowsOf(QStringLiteral("tb_documentDetails"), kUser)) {
            stored << row.value(QStringLiteral("docIdDownload")).toLongLong();
            files << QStringLiteral("%1.pdf").arg(stored.last());
        }
        QCOMPARE(stored, kOfferedIds);
        QVERIFY(said.contains("stored " + QByteArray::number(stored.size())));
        checkEveryRowHasItsFile();
        // No PDF without its row.
        QCOMPARE(QDir(document_files::folder()).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name), files);
        QVERIFY(!QFile::exists(pending_documents::journalPath()));
    }
};

int main(int argc, char** argv) {
    if (argc > 2 && qstrcmp(argv[1], "--child") == 0) return runChild(argc, argv);
    QCoreApplication app(argc, argv);
    TestKilledImport test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_killed_import.moc"
