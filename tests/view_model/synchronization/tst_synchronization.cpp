// The synchronisation against the stand-in backend over HTTPS, a real database file and the real
// keyring: the chunking rule, the import pipeline (rows with whole PDF files, or nothing), the
// update that keeps the old version on a failed file, the sync pass's counts and requests, and
// the bar's reject and delete.
#include "../documentLists/document_seed.h"
#include "data_ref/app_parameters_ref.h"
#include "data_ref/documents_pdf_ref.h"
#include "l10n/app_localizations.h"
#include "owner_only_modes.h"
#include "replaced_store.h"
#include "secure_storage/secure_storage_plugin.h"
#include "standin_session.h"
#include "state/all_cells.h"
#include "stdout_capture.h"
#include "utils/app_error.h"
#include "utils/document_files.h"
#include "utils/pending_documents.h"
#include "utils/sync_numbers_docs_and_requests.h"
#include "view_model/synchronization/documents_import_imp.h"
#include "view_model/synchronization/documents_invalid_imp.h"
#include "view_model/synchronization/documents_shared_imp.h"
#include "view_model/synchronization/import_pipeline.h"
#include "view_model/synchronization/synchronization_bar_model.h"
#include "view_model/synchronization/synchronization_view_model.h"

#include <QDir>
#include <QtTest>

#include <sys/stat.h>

using namespace tw;
using namespace tw::sync;
using test::runTask;

namespace {

// Documents the stand-in offers the demo user for import.
const QStringList kOffered{QStringLiteral("CIM-PT-2019-004512"), QStringLiteral("STCW-VI1-2021-11873"),
                           QStringLiteral("CMED-2025-087331")};
const QList<qint64> kOfferedIds{700101, 700102, 700103};
// A stored document of which the stand-in holds a newer version once bumped (700104).
const QString kUpdatedNumber = QStringLiteral("CC-MCP-2018-000977");

int countRows(const QString& table, qint64 id) {
    return int(runTask(test::seedDatabase()->rawQuery(
                           QStringLiteral("SELECT id FROM %1 WHERE docIdDownload = ?").arg(table), {id}))
                   .size());
}

int documentRows() {
    return int(runTask(test::seedDatabase()->rawQuery(QStringLiteral("SELECT id FROM tb_documentDetails"))).size());
}

// Every row of the three tables of documents, of every user.
Rows allDocumentRows() {
    Rows all;
    for (const QString& table : pending_documents::documentTables())
        all << runTask(test::seedDatabase()->rawQuery(QStringLiteral("SELECT * FROM %1 ORDER BY id").arg(table)));
    return all;
}

void removePdfs() {
    QDir folder(document_files::folder());
    for (const QString& name : folder.entryList({QStringLiteral("*.pdf"), QStringLiteral("*.part")}))
        folder.remove(name);
    pending_documents::clear();
}

QStringList pdfsOnDisk() {
    QStringList names = QDir(document_files::folder()).entryList({QStringLiteral("*.pdf"), QStringLiteral("*.part")});
    names.sort();
    return names;
}

// The screen of a pass, as the trigger would show it, written down.
struct ScreenRecord {
    QStringList overlays;
    QStringList snacks;
    SyncPassScreen screen() {
        SyncPassScreen s;
        s.showOverlayText = [this](const QString& text) { overlays << text; };
        s.hideOverlay = [] { return true; };
        s.showSnackBar = [this](const QString& text, bool) { snacks << text; };
        s.text = [](const l10n::TextPair& pair) { return QString::fromUtf8(pair.pt); };
        return s;
    }
};

}  // namespace

class TestSynchronization : public QObject {
    Q_OBJECT
    test::StandinSession session_;
    QObject screen_;

    // The user's stored version of a document of which the stand-in holds newer ones, with its
    // holder and its file.
    void seedUpdatedDocument() {
        test::SeedDocument old{700104,
                               QStringLiteral("[TITULAR]"),
                               1,
                               QStringLiteral("Certificado antigo"),
                               QStringLiteral("111111111"),
                               QStringLiteral("Titular antigo")};
        old.updateState = 2;
        QVariantMap row = test::documentRow(old);
        row[QStringLiteral("docNum")] = kUpdatedNumber;
        Batch batch;
        batch.insert(QStringLiteral("tb_documentDetails"), test::asRow(row));
        batch.insert(QStringLiteral("tb_docTitulares"), test::asRow({{QStringLiteral("titNifNipc"), old.holderNif},
                                                                     {QStringLiteral("titNome"), old.holderName},
                                                                     {QStringLiteral("docIdDownload"), old.id},
                                                                     {QStringLiteral("idUserEntity"), old.user}}));
        runTask(test::seedDatabase()->commit(batch));
    }

    QByteArray pdfOf(qint64 id) {
        return runTask(getDocumentsPdfData(QString::number(id), runTask(SecureStorage().getLoginDetails())));
    }
    PipelineOutcome import(PipelineMode mode, const QStringList& numbers, state::Store& state, int threads = 10) {
        PipelineRun run;
        run.context = &screen_;
        run.mode = mode;
        run.docNums = numbers;
        run.maxAppThreads = threads;
        return runTask(runImportPipeline(run, state), 90000);
    }

private Q_SLOTS:
    void initTestCase() {
        // The usual umask, under which files are made readable by everyone unless given a mode.
        umask(022);
        const QString failed = session_.start({TwSecureStoragePluginRegisterWithRegistrar}, std::chrono::seconds(20));
        QVERIFY2(failed.isEmpty(), qPrintable(failed));

        QVERIFY(test::registerDemoUser(session_.server(), &screen_));
    }
    void init() {
        QVERIFY(session_.server().clearFaults());
        QVERIFY(session_.server().resetState(true));
        QVERIFY(session_.server().clearRequestLog());
        test::clearDocuments();
        removePdfs();
    }
    void cleanupTestCase() { session_.stop(); }

    void chunksOfCeilingSize_data() {
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("threads");
        QTest::addColumn<QList<int>>("sizes");
        QTest::newRow("7 for 10") << 7 << 10 << QList<int>{1, 1, 1, 1, 1, 1, 1};
        QTest::newRow("25 for 10") << 25 << 10 << QList<int>{3, 3, 3, 3, 3, 3, 3, 3, 1};
        QTest::newRow("30 without parameters") << 30 << 0 << QList<int>{3, 3, 3, 3, 3, 3, 3, 3, 3, 3};
        QTest::newRow("none") << 0 << 10 << QList<int>{};
    }
    void chunksOfCeilingSize() {
        QFETCH(int, n);
        QFETCH(int, threads);
        QFETCH(QList<int>, sizes);
        // No stored parameters: the bar's default.
        if (threads == 0) {
            Batch none;
            none.remove(QStringLiteral("tb_appParameters"));
            runTask(test::seedDatabase()->commit(none));
            threads = runTask(readMaxAppThreads());
        }
        QList<int> got;
        int next = 0;
        for (const IndexRange& range : chunkRanges(n, threads)) {
            QCOMPARE(range.begin, next);
            next = range.end;
            got << range.size();
        }
        QCOMPARE(got, sizes);
        QCOMPARE(next, n);
    }

    void importStoresRowsWithTheirWholeFiles() {
        state::Store state;
        const PipelineOutcome outcome = import(PipelineMode::Import, kOffered, state, 2);
        QCOMPARE(outcome.kind, PipelineOutcome::Success);
        QCOMPARE(outcome.stored, 3);
        QCOMPARE(state.read(cells::numberOfDocumentsImported), 3);
        // Two chunks asked for the metadata, one fetch per document.
        QCOMPARE(session_.server().requestLog(QStringLiteral("listDocsMetadata")).size(), 2);
        QCOMPARE(session_.server().requestLog(QStringLiteral("getDocContent")).size(), 3);
        for (const qint64 id : kOfferedIds) {
            QCOMPARE(countRows(QStringLiteral("tb_documentDetails"), id), 1);
            QCOMPARE(countRows(QStringLiteral("tb_docTitulares"), id), 1);
            QFile file(document_files::pdfPath(id));
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), pdfOf(id));
        }
        // The rows carry the signed-in user's id.
        const Rows users = runTask(
            test::seedDatabase()->rawQuery(QStringLiteral("SELECT DISTINCT idUserEntity FROM tb_documentDetails")));
        QCOMPARE(users.size(), 1);
        QCOMPARE(users.first().value(QStringLiteral("idUserEntity")).toString(), QStringLiteral("10231"));
    }

    // The database with its journals, the PDFs and the import's journal: no other user reads them.
    void afterAnImportEveryFileIsTheUsersAlone() {
        state::Store state;
        QCOMPARE(import(PipelineMode::Import, kOffered, state).kind, PipelineOutcome::Success);
        QCOMPARE(pdfsOnDisk().size(), kOffered.size());
        const QString database = test::seedDatabase()->path();
        QCOMPARE(QFileInfo(database).absolutePath(), document_files::folder());
        QVERIFY(QFileInfo::exists(database + QStringLiteral("-wal")));
        QCOMPARE(test::notOwnerOnly(document_files::folder()), QStringList());
    }

    void aFailedChunkLeavesNothing_data() {
        QTest::addColumn<QJsonObject>("fault");
        QTest::newRow("refused") << QJsonObject{{"status", 500}, {"statusmessage", "err.x"}};
        QTest::newRow("time-out") << QJsonObject{{"delay", 15000}};
        QTest::newRow("malformed body") << QJsonObject{{"body", "malformed"}};
        QTest::newRow("cut connection") << QJsonObject{{"cut", -2}};
        QTest::newRow("dropped connection") << QJsonObject{{"drop", true}};
    }
    void aFailedChunkLeavesNothing() {
        QFETCH(QJsonObject, fault);
        // The first of three chunks answers and writes; the others fail.
        fault.insert(QStringLiteral("after"), 1);
        QVERIFY(session_.server().setFault(QStringLiteral("listDocsMetadata"), fault));
        const test::TimeOutBeforeDelayedAnswer timeOut(fault);
        state::Store state;
        QStringList lines;
        PipelineOutcome outcome;
        {
            test::StdoutCapture console;
            outcome = import(PipelineMode::Import, kOffered, state);
            lines = console.lines();
        }
        QCOMPARE(outcome.kind, PipelineOutcome::Failure);
        QCOMPARE(lines.filter(QStringLiteral("Erro no _executeChunk:  ->   Error docsMetadata: ")).size(), 2);
        QCOMPARE(documentRows(), 0);
        QCOMPARE(pdfsOnDisk(), QStringList());
        QCOMPARE(session_.server().requestLog(QStringLiteral("getDocContent")).size(), 0);
    }

    void aMissingPdfIsReportedAndItsRowTakenBack_data() {
        QTest::addColumn<QJsonObject>("fault");
        QTest::newRow("refused") << QJsonObject{{"status", 500}};
        QTest::newRow("a web page") << QJsonObject{{"body", "html"}};
        QTest::newRow("cut halfway") << QJsonObject{{"cut", -2}};
        QTest::newRow("time-out") << QJsonObject{{"delay", 15000}};
    }
    void aMissingPdfIsReportedAndItsRowTakenBack() {
        QFETCH(QJsonObject, fault);
        fault.insert(QStringLiteral("match"), QStringLiteral("id=700102"));
        QVERIFY(session_.server().setFault(QStringLiteral("getDocContent"), fault));
        const test::TimeOutBeforeDelayedAnswer timeOut(fault);
        state::Store state;
        const PipelineOutcome outcome = import(PipelineMode::Import, kOffered, state);
        QCOMPARE(outcome.kind, PipelineOutcome::Partial);
        QCOMPARE(outcome.missing(), 1);
        QCOMPARE(countRows(QStringLiteral("tb_documentDetails"), 700102), 0);
        QCOMPARE(countRows(QStringLiteral("tb_docTitulares"), 700102), 0);
        QCOMPARE(pdfsOnDisk(), (QStringList{"700101.pdf", "700103.pdf"}));
        // The next list offers it again.
        const QStringList stored = DocumentsImportImp::docNumsOf(runTask(DocumentsImportImp().selectBdDocuments()));
        const DocumentsImportObject offered = runTask(DocumentsImportImp().displayData(&screen_, stored));
        QStringList numbers;
        for (const auto& row : offered.resultData) numbers << row->docNum;
        QVERIFY(numbers.contains(QStringLiteral("STCW-VI1-2021-11873")));
    }

    void anInterruptedImportLeavesNoRowWithoutItsFile() {
        // Rows written by a chunk whose files never came: the program stopped in between.
        test::seed({{700101, QStringLiteral("[TITULAR]"), 1, QStringLiteral("Cédula"), QStringLiteral("234590815")},
                    {700102, QStringLiteral("[TITULAR]"), 1, QStringLiteral("STCW"), QStringLiteral("234590815")}});
        QList<pending_documents::ImportedDocument> imported;
        for (const qint64 id : {700101, 700102}) {
            pending_documents::RowIds rows;
            for (const QString& table : pending_documents::documentTables())
                for (const QVariantMap& row : runTask(test::seedDatabase()->rawQuery(
                         QStringLiteral("SELECT id FROM %1 WHERE docIdDownload = ?").arg(table), {id})))
                    rows[table].append(row.value(QStringLiteral("id")).toLongLong());
            imported.append({id, rows});
        }
        QCOMPARE(pending_documents::addImported(imported, QStringLiteral("10231")).error, QString());
        QCOMPARE(document_files::writeAtomically(document_files::pdfPath(700101), pdfOf(700101)), QString());
        Batch repair;
        for (const pending_documents::EntryRepair& entry : pending_documents::repair().entries)
            for (const Statement& statement : entry.statements) repair.execute(statement.sql, statement.arguments);
        runTask(test::seedDatabase()->commit(repair));
        QCOMPARE(countRows(QStringLiteral("tb_documentDetails"), 700101), 1);
        QCOMPARE(countRows(QStringLiteral("tb_documentDetails"), 700102), 0);
        QCOMPARE(countRows(QStringLiteral("tb_docTitulares"), 700102), 0);
        pending_documents::clear();
        QVERIFY(pending_documents::repair().entries.isEmpty());
    }

    void theTakeBackKeepsAnOlderRowOfTheSameDocument() {
        // A row of the document stored before, with its holder: the pass adds its own rows, whose
        // file then fails.
        test::seed(
            {{700102, QStringLiteral("[TITULAR]"), 1, QStringLiteral("Guardado antes"), QStringLiteral("111111111")}});
        QVERIFY(session_.server().setFault(QStringLiteral("getDocContent"),
                                           QJsonObject{{"status", 500}, {"match", QStringLiteral("id=700102")}}));
        state::Store state;
        QCOMPARE(import(PipelineMode::Import, kOffered, state).kind, PipelineOutcome::Partial);
        const Rows kept = runTask(test::seedDatabase()->rawQuery(
            QStringLiteral("SELECT docTipo FROM tb_documentDetails WHERE docIdDownload = 700102")));
        QCOMPARE(kept.size(), 1);
        QCOMPARE(kept.first().value(QStringLiteral("docTipo")).toString(), QStringLiteral("Guardado antes"));
        const Rows holders = runTask(test::seedDatabase()->rawQuery(
            QStringLiteral("SELECT titNifNipc FROM tb_docTitulares WHERE docIdDownload = 700102")));
        QCOMPARE(holders.size(), 1);
        QCOMPARE(holders.first().value(QStringLiteral("titNifNipc")).toString(), QStringLiteral("111111111"));
        QCOMPARE(countRows(QStringLiteral("tb_documentDetails"), 700101), 1);
        QVERIFY(!QFile::exists(pending_documents::journalPath()));
    }

    void anUpdateOfADocumentNotStoredWritesNothing_data() {
        QTest::addColumn<bool>("otherUserStoresIt");
        QTest::newRow("nobody stores it") << false;
        QTest::newRow("only another user stores it") << true;
    }
    void anUpdateOfADocumentNotStoredWritesNothing() {
        QFETCH(bool, otherUserStoresIt);
        if (otherUserStoresIt)
            test::seed({{700104,
                         QStringLiteral("[TITULAR]"),
                         1,
                         QStringLiteral("Alheio"),
                         QStringLiteral("111111111"),
                         {},
                         {},
                         QStringLiteral("999")}});
        session_.server().bumpVersion(QStringLiteral("CC-MCP-2018-000977"));
        const Rows before = allDocumentRows();
        state::Store state;
        const PipelineOutcome outcome = import(PipelineMode::Update, {QStringLiteral("CC-MCP-2018-000977")}, state);
        QCOMPARE(outcome.kind, PipelineOutcome::Partial);
        QCOMPARE(outcome.stored, 0);
        QCOMPARE(state.read(cells::numberOfDocumentsUpdated), 0);
        QCOMPARE(allDocumentRows(), before);
        QCOMPARE(pdfsOnDisk(), QStringList());
        QVERIFY(!QFile::exists(pending_documents::journalPath()));
    }

    void aFailedMoveOfTheNewFilePutsTheOldRowsBack() {
        seedUpdatedDocument();
        session_.server().bumpVersion(kUpdatedNumber);
        const Rows before = allDocumentRows();
        // Something in the way of the new file.
        const QString path = document_files::pdfPath(700104);
        QVERIFY(QDir().mkpath(path + QStringLiteral("/in-the-way")));
        state::Store state;
        QStringList lines;
        PipelineOutcome outcome;
        {
            test::StdoutCapture console;
            outcome = import(PipelineMode::Update, {kUpdatedNumber}, state);
            lines = console.lines();
        }
        QVERIFY(QDir(path).removeRecursively());
        QCOMPARE(outcome.kind, PipelineOutcome::Partial);
        QCOMPARE(outcome.stored, 0);
        QCOMPARE(lines.filter(QStringLiteral("Error saving pdf file in system: ")).size(), 1);
        QCOMPARE(allDocumentRows(), before);
        QCOMPARE(pdfsOnDisk(), QStringList());
        QVERIFY(!QFile::exists(pending_documents::journalPath()));
    }

    void anUpdateKeepsTheOldVersionWhenItsFileFails() {
        const QByteArray oldPdf = "%PDF-1.4\n% stored before\n%%EOF\n";
        seedUpdatedDocument();
        QCOMPARE(document_files::writeAtomically(document_files::pdfPath(700104), oldPdf), QString());
        session_.server().bumpVersion(kUpdatedNumber);
        const QByteArray newPdf = pdfOf(700104);

        QVERIFY(session_.server().setFault(QStringLiteral("getDocContent"), QJsonObject{{"status", 500}}));
        state::Store state;
        QCOMPARE(import(PipelineMode::Update, {kUpdatedNumber}, state).kind, PipelineOutcome::Partial);
        auto stateOf = [] {
            return runTask(test::seedDatabase()->rawQuery(
                QStringLiteral("SELECT docTipo, docUpdateState FROM tb_documentDetails WHERE docIdDownload = 700104")));
        };
        QCOMPARE(stateOf().first().value(QStringLiteral("docTipo")).toString(), QStringLiteral("Certificado antigo"));
        QCOMPARE(stateOf().first().value(QStringLiteral("docUpdateState")).toLongLong(), 2);
        QFile kept(document_files::pdfPath(700104));
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), oldPdf);
        kept.close();
        QCOMPARE(pdfsOnDisk(), QStringList{"700104.pdf"});

        QVERIFY(session_.server().clearFaults());
        QCOMPARE(import(PipelineMode::Update, {QStringLiteral("CC-MCP-2018-000977")}, state).kind,
                 PipelineOutcome::Success);
        QCOMPARE(stateOf().size(), 1);
        QCOMPARE(stateOf().first().value(QStringLiteral("docUpdateState")).toLongLong(), 3);
        QCOMPARE(countRows(QStringLiteral("tb_docTitulares"), 700104), 1);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), newPdf);
    }

    // A number that stands twice in a selection (a document listed once per holder, say) is
    // fetched, stored and counted once, though the repeat falls in another chunk.
    void aNumberTwiceInASelectionIsStoredOnce_data() {
        QTest::addColumn<bool>("update");
        QTest::addColumn<QStringList>("numbers");
        QTest::addColumn<QList<qint64>>("ids");
        QTest::newRow("import") << false << QStringList{kOffered[0], kOffered[1], kOffered[0]}
                                << QList<qint64>{700101, 700102};
        QTest::newRow("update") << true << QStringList{kUpdatedNumber, kUpdatedNumber} << QList<qint64>{700104};
    }
    void aNumberTwiceInASelectionIsStoredOnce() {
        QFETCH(bool, update);
        QFETCH(QStringList, numbers);
        QFETCH(QList<qint64>, ids);
        if (update) {
            seedUpdatedDocument();
            session_.server().bumpVersion(kUpdatedNumber);
        }
        state::Store state;
        const PipelineOutcome outcome =
            import(update ? PipelineMode::Update : PipelineMode::Import, numbers, state, int(numbers.size()));
        QCOMPARE(outcome.kind, PipelineOutcome::Success);
        QCOMPARE(outcome.selected, int(ids.size()));
        QCOMPARE(outcome.stored, int(ids.size()));
        QCOMPARE(state.read(update ? cells::numberOfDocumentsUpdated : cells::numberOfDocumentsImported),
                 int(ids.size()));
        QCOMPARE(session_.server().requestLog(QStringLiteral("getDocContent")).size(), ids.size());
        for (const qint64 id : ids) {
            QCOMPARE(countRows(QStringLiteral("tb_documentDetails"), id), 1);
            QCOMPARE(countRows(QStringLiteral("tb_docTitulares"), id), 1);
            QFile file(document_files::pdfPath(id));
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), pdfOf(id));
        }
        QVERIFY(!QFile::exists(pending_documents::journalPath()));
    }

    // The metadata names, by its download id, another stored document than the one of its number:
    // nothing is written over either, and the update is not counted.
    void anUpdateMatchedByDownloadIdAloneWritesNothing() {
        seedUpdatedDocument();
        test::SeedDocument other{700101, QStringLiteral("[TITULAR]"), 1, QStringLiteral("Cédula"),
                                 QStringLiteral("234590815")};
        QVariantMap row = test::documentRow(other);
        row[QStringLiteral("docNum")] = kOffered[0];
        Batch batch;
        batch.insert(QStringLiteral("tb_documentDetails"), test::asRow(row));
        runTask(test::seedDatabase()->commit(batch));
        const QByteArray otherPdf = "%PDF-1.4\n% the other document\n%%EOF\n";
        QCOMPARE(document_files::writeAtomically(document_files::pdfPath(700101), otherPdf), QString());
        session_.server().bumpVersion(kUpdatedNumber);
        QVERIFY(session_.server().setFault(QStringLiteral("listDocsMetadata"),
                                           QJsonObject{{"field", "docIdDownload"}, {"fieldValue", "700101"}}));
        const Rows before = allDocumentRows();
        state::Store state;
        QStringList lines;
        PipelineOutcome outcome;
        {
            test::StdoutCapture console;
            outcome = import(PipelineMode::Update, {kUpdatedNumber}, state);
            lines = console.lines();
        }
        QCOMPARE(outcome.kind, PipelineOutcome::Partial);
        QCOMPARE(outcome.stored, 0);
        QCOMPARE(state.read(cells::numberOfDocumentsUpdated), 0);
        QCOMPARE(lines.filter(QStringLiteral("error update: ")).filter(kUpdatedNumber).size(), 1);
        QCOMPARE(allDocumentRows(), before);
        QFile kept(document_files::pdfPath(700101));
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), otherPdf);
        QCOMPARE(pdfsOnDisk(), QStringList{"700101.pdf"});
        QVERIFY(!QFile::exists(pending_documents::journalPath()));
    }

    // An entry left by an earlier update of the document that never ended holds the version from
    // before it: a later update that fails leaves that entry in place.
    void anEarlierUpdatesEntryOutlivesALaterFailure() {
        seedUpdatedDocument();
        session_.server().bumpVersion(kUpdatedNumber);
        const QString path = document_files::pdfPath(700104);
        QVERIFY(QDir().mkpath(path + QStringLiteral("/in-the-way")));
        pending_documents::StoredRows original;
        for (const QString& table : pending_documents::documentTables())
            original.insert(table, runTask(test::seedDatabase()->rawQuery(
                                       QStringLiteral("SELECT * FROM %1 WHERE docIdDownload = 700104").arg(table))));
        // Its commit left the rows as they are.
        const QVariantMap document = original.value(QStringLiteral("tb_documentDetails")).value(0);
        pending_documents::Committed committed{{},
                                               document.value(QStringLiteral("docDataUltimaAtual")).toString(),
                                               document.value(QStringLiteral("docNum")).toString()};
        for (const QString& table : pending_documents::documentTables())
            for (const QVariantMap& row : original.value(table))
                committed.rows[table].append(row.value(QStringLiteral("id")).toLongLong());
        QVERIFY(!pending_documents::addUpdate(700104, QStringLiteral("10231"), original, committed).token.isEmpty());
        state::Store state;
        const PipelineOutcome outcome = import(PipelineMode::Update, {kUpdatedNumber}, state);
        const bool journalled = QFile::exists(pending_documents::journalPath());
        int putBack = 0;
        for (const pending_documents::EntryRepair& entry : pending_documents::repair().entries)
            putBack += int(entry.statements.size());
        QVERIFY(QDir(path).removeRecursively());
        QCOMPARE(outcome.stored, 0);
        QVERIFY(journalled);
        // The earlier entry's rows go back at the next opening: the delete of each table and the
        // document's row and holder.
        QCOMPARE(putBack, 5);
    }

    // A restart of the interface root while a pass runs: the pass stores its documents, and the
    // new root's store gets none of its counts.
    void aPassOutlivingItsStoreCountsNothingIntoTheNext() {
        test::ReplacedStore root;
        PipelineRun run;
        run.context = &screen_;
        run.mode = PipelineMode::Import;
        run.docNums = kOffered;
        QCoro::Task<PipelineOutcome> importing = runImportPipeline(run, root.current());
        QVERIFY(!importing.isReady());
        root.replace();
        const PipelineOutcome outcome = runTask(std::move(importing), 90000);
        QCOMPARE(outcome.kind, PipelineOutcome::Success);
        QCOMPARE(outcome.stored, 3);
        QVERIFY(!root.current().hasValue(cells::numberOfDocumentsImported));
        QCOMPARE(documentRows(), 3);
    }

    void theSyncPassSetsTheCountsAndStoresTheRequests() {
        test::seed({{700101, QStringLiteral("[TITULAR]"), 1, QStringLiteral("Cédula"), QStringLiteral("234590815")}});
        runTask(test::seedDatabase()->execute(QStringLiteral(
            "UPDATE tb_documentDetails SET docNum = 'CIM-PT-2019-004512', docDataUltimaAtual = '2020-01-01 00:00:00', "
            "docDataFinalValidade = '2020-01-01 00:00:00' WHERE docIdDownload = 700101")));
        state::Store state;
        state.set(cells::sliderValue, 900.0);  // keeps the expired document
        ScreenRecord record;
        QVERIFY(runTask(executeSyncServices(&screen_, state, record.screen()), 90000));
        const int offered = runTask(DocumentsImportImp().displayData(&screen_, {QStringLiteral("CIM-PT-2019-004512")}))
                                .recordCount.totalRecs;
        QVERIFY(offered > 0);
        QCOMPARE(state.read(cells::numberOfDocumentsImportedSync), offered);
        QCOMPARE(state.read(cells::numberOfDocumentsUpdateSync), 1);
        QCOMPARE(state.read(cells::numberOfDocumentsSharedSync), 2);
        QCOMPARE(state.read(cells::numberOfDocumentsInvalidSync), 1);
        const QString requests = QStringLiteral("SELECT pedidoNum FROM tb_pedidoDetails WHERE idUserEntity = '10231'");
        const int stored = int(runTask(test::seedDatabase()->rawQuery(requests)).size());
        QVERIFY(stored > 0);
        QVERIFY(record.overlays.contains(QStringLiteral("A importar pedidos...")));
        QCOMPARE(record.overlays.last(), QStringLiteral("Importar pedido %1 de %1").arg(stored));
        // A second pass inserts no request twice.
        QVERIFY(runTask(executeSyncServices(&screen_, state, record.screen()), 90000));
        QCOMPARE(int(runTask(test::seedDatabase()->rawQuery(requests)).size()), stored);
        // The marking of the newer version runs beside the pass.
        QTRY_COMPARE(
            runTask(test::seedDatabase()->rawQuery(QStringLiteral("SELECT docUpdateState FROM tb_documentDetails")))
                .first()
                .value(QStringLiteral("docUpdateState"))
                .toLongLong(),
            2);
    }

    void aFailedStepEndsThePass() {
        runTask(test::seedDatabase()->execute(QStringLiteral("DELETE FROM tb_pedidoDetails")));
        QVERIFY(session_.server().setFault(QStringLiteral("listPedidos"), QJsonObject{{"status", 500}}));
        state::Store state;
        ScreenRecord record;
        QStringList lines;
        {
            test::StdoutCapture console;
            QVERIFY(!runTask(executeSyncServices(&screen_, state, record.screen()), 90000));
            lines = console.lines();
        }
        QCOMPARE(lines.filter(QString(18, u'<') + QStringLiteral("onError _getPedidos: ")).size(), 1);
        QCOMPARE(int(runTask(test::seedDatabase()->rawQuery(QStringLiteral("SELECT id FROM tb_pedidoDetails"))).size()),
                 0);
    }

    void countsStayAtZeroAndTheBlockToggles() {
        state::Store state;
        SynchronizationViewModelImp hub;
        hub.setNumberOfDocumentsShared(state, -3);
        QCOMPARE(state.read(cells::numberOfDocumentsSharedSync), 0);
        state.set(cells::numberOfDocumentsInvalidSync, 2);
        lowerHubCount(state, SyncListKind::Invalid, 5);
        QCOMPARE(state.read(cells::numberOfDocumentsInvalidSync), 0);
        QStringList lines;
        {
            test::StdoutCapture console;
            BottomNavSynchronizationModelImp().modifyAbsorbing(state);
            lines = console.lines();
        }
        QCOMPARE(lines, QStringList{"isAbsorbing (sync): true"});
        QVERIFY(state.read(cells::isAbsorbingSync));
    }

    void rejectStopsAtTheFirstRefusal() {
        state::Store state;
        auto ticked = state.read(cells::listItemsCheckedDocumentsShared);
        for (const qint64 id : {700901, 700902, 700904}) {
            auto row = std::make_shared<DocumentImportModel>();
            row->docId = id;
            ticked->push_back(row);
        }
        QVERIFY(session_.server().setFault(QStringLiteral("rejectDocumentShare"),
                                           QJsonObject{{"status", 409}, {"after", 1}}));
        QVERIFY_THROWS_EXCEPTION(AppException, runTask(rejectCheckedDocuments(&screen_, state)));
        QCOMPARE(session_.server().requestLog(QStringLiteral("rejectDocumentShare")).size(), 2);
        QCOMPARE(state.read(cells::numberOfDocumentsShared), 2);
        // The first is no longer shared with the user.
        const DocumentsImportObject shared = runTask(DocumentsSharedImp().displayData(&screen_, {}));
        QCOMPARE(shared.resultData.size(), 1);
        QCOMPARE(shared.resultData.first()->docId, 700902);
    }

    void theExpiredListJoinsOnlyTheUsersHolders() {
        test::seed({{5, QStringLiteral("[TITULAR]"), 1, QStringLiteral("Cédula"), QStringLiteral("234590815")},
                    {5,
                     QStringLiteral("[TITULAR]"),
                     1,
                     QStringLiteral("Cédula"),
                     QStringLiteral("111111111"),
                     {},
                     {},
                     QStringLiteral("999")}});
        runTask(test::seedDatabase()->execute(
            QStringLiteral("UPDATE tb_documentDetails SET docDataFinalValidade = '2020-01-01'")));
        state::Store state;
        const auto expired = runTask(DocumentsInvalidImp().getInvalidDocumentsBD(state));
        QCOMPARE(int(expired->size()), 1);
        QCOMPARE(expired->front()->titNifNipc, QStringLiteral("234590815"));
        QCOMPARE(state.read(cells::numberOfDocumentsInvalidSync), 1);
        QCOMPARE(state.read(cells::tempListDocumentsInvalid), expired);
    }

    void deleteRemovesOnlyTheUsersRowsAndKeepsTheFiles() {
        test::seed({{5, QStringLiteral("[TITULAR]"), 1, QStringLiteral("Cédula"), QStringLiteral("234590815")},
                    {5,
                     QStringLiteral("[TITULAR]"),
                     1,
                     QStringLiteral("Cédula"),
                     QStringLiteral("234590815"),
                     {},
                     {},
                     QStringLiteral("999")},
                    {6, QStringLiteral("[TITULAR]"), 1, QStringLiteral("Carta"), QStringLiteral("234590815")}});
        QCOMPARE(document_files::writeAtomically(document_files::pdfPath(5), "%PDF-1.4\n%%EOF\n"), QString());
        state::Store state;
        auto row = std::make_shared<GeneralDocumentsObject>();
        row->docIdDownload = 5;
        state.read(cells::listItemsCheckedDocumentsInvalid)->push_back(row);
        runTask(DocumentsInvalidImp().deleteInvalidDocuments(state));
        QCOMPARE(state.read(cells::numberOfDocumentsInvalid), 1);
        QCOMPARE(runTask(test::seedDatabase()->rawQuery(
                             QStringLiteral("SELECT idUserEntity FROM tb_documentDetails WHERE docIdDownload = 5")))
                     .size(),
                 1);
        QCOMPARE(countRows(QStringLiteral("tb_documentDetails"), 6), 1);
        QVERIFY(QFile::exists(document_files::pdfPath(5)));
    }
};

QTEST_MAIN(TestSynchronization)
#include "tst_synchronization.moc"
