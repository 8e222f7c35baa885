#include "view_model/synchronization/import_pipeline.h"

#include "state/all_cells.h"
#include "state/store_guard.h"
#include "utils/app_error.h"
#include "utils/console.h"
#include "utils/db_helper.h"
#include "utils/document_files.h"
#include "utils/in_background.h"
#include "utils/kill_point.h"
#include "utils/pending_documents.h"
#include "utils/secure_storage.h"
#include "view_model/documentLists/document_list_imp.h"
#include "view_model/documentLists/document_update.h"
#include "view_model/documentLists/subject_list_imp.h"
#include "view_model/synchronization/documents_import_imp.h"
#include "view_model/synchronization/documents_shared_imp.h"
#include "view_model/synchronization/documents_update_imp.h"

#include <QCoreApplication>
#include <QCoro/QCoroFuture>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QSet>
#include <QThreadPool>
#include <QTime>

#include <cmath>
#include <filesystem>
#include <vector>

namespace tw::sync {

namespace {

// What became of one document's PDF in its worker.
enum class PdfFile { Written, NotFetched, NotPdf, WriteFailed };

// Everything the chunks and groups of one pass share; touched on the UI thread only.
struct Pass {
    PipelineRun run;
    QString user;
    // Import and shared: the data folder, held from the start so that the one sync at the end
    // reports a failed write of any file of the pass.
    std::shared_ptr<document_files::HeldFolder> folder;
    // The saved documents, in the order in which their chunks answered.
    std::vector<std::shared_ptr<DocumentRows>> saved;
    // Download ids whose rows this pass wrote (import and shared).
    QList<qint64> written;
    // The rows this pass inserted, by download id. Only these are taken back; an older row of the
    // same document stays.
    QMap<qint64, pending_documents::RowIds> inserted;
    // The journal's entries for those rows, by the tokens that end them.
    QStringList tokens;
    QSet<qint64> stored;
    // False once the end of the pass could not make its files durable.
    bool onDisk = true;
    int requestsUnderWay = 0;
};

void printUnderWay(Pass& pass, int change) {
    pass.requestsUnderWay += change;
    console::printLine(QStringLiteral("THREADS: -> ") + QString::number(pass.requestsUnderWay));
}

QString clockLine(const char* head) {
    const QTime now = QTime::currentTime();
    return QString::fromUtf8(head) + QString::number(now.hour()) + QStringLiteral("hour, ") +
           QString::number(now.minute()) + QStringLiteral("min, ") + QString::number(now.second()) +
           QStringLiteral("sec");
}

// A chunk's rows and, for a chunk that inserts them, the batch that does.
struct ChunkRows {
    std::vector<std::shared_ptr<DocumentRows>> rows;
    Batch batch;
    QList<qint64> ids;
    // Per statement of the batch, the table and document its insert belongs to.
    QList<std::pair<QString, qint64>> owners;
};

// What a chunk's commit journalled: the rows each document's inserts got, and the token of their
// entries. Filled on the database's worker, read once the commit is answered.
struct Journalled {
    QList<pending_documents::ImportedDocument> documents;
    QString token;
};

QList<pending_documents::ImportedDocument> importedDocuments(const QList<qint64>& ids,
                                                             const QList<std::pair<QString, qint64>>& owners,
                                                             const QList<qint64>& rowIds) {
    QMap<qint64, pending_documents::RowIds> rows;
    for (qsizetype index = 0; index < rowIds.size() && index < owners.size(); ++index)
        if (rowIds[index] > 0) rows[owners[index].second][owners[index].first].append(rowIds[index]);
    QList<pending_documents::ImportedDocument> documents;
    for (const qint64 id : ids) documents.append({id, rows.value(id)});
    return documents;
}

ChunkRows chunkRowsOf(const QList<std::shared_ptr<DocumentDetailsModel>>& records, const QString& user,
                      bool inserting) {
    ChunkRows chunk;
    for (const auto& record : records) chunk.rows.push_back(std::make_shared<DocumentRows>(rowsOf(*record, user)));
    if (!inserting) return chunk;
    auto own = [&chunk](const QString& table, qint64 id) {
        while (chunk.owners.size() < chunk.batch.statements().size()) chunk.owners.append({table, id});
    };
    for (const auto& row : chunk.rows) {
        const qint64 id = row->document.docIdDownload;
        DocumentsImportImp::queueListDocsMetaData(chunk.batch, {row->document});
        own(QStringLiteral("tb_documentDetails"), id);
        DocumentsImportImp::queueDocsTitulares(chunk.batch, row->holders);
        own(QStringLiteral("tb_docTitulares"), id);
        DocumentsImportImp::queueDocsPartilhas(chunk.batch, row->shares);
        own(QStringLiteral("tb_docPartilhas"), id);
        chunk.ids << id;
    }
    return chunk;
}

// Ends journal entries off the UI thread: the other documents' entries are written again,
// synced. A failure leaves the entries, which the next opening settles by the files in place;
// gives the error's text.
QCoro::Task<QString> endEntries(QStringList tokens) {
    tokens.removeAll(QString());
    if (tokens.isEmpty()) co_return QString();
    QFuture<QString> ending =
        inBackground(*QThreadPool::globalInstance(), [tokens] { return pending_documents::remove(tokens); });
    co_return co_await ending;
}

// One chunk: the metadata of its numbers, and (import, shared) its rows in one transaction.
QCoro::Task<> executeChunk(std::shared_ptr<Pass> pass, QStringList numbers) {
    const bool update = pass->run.mode == PipelineMode::Update;
    printUnderWay(*pass, +1);
    DocumentsDetailsObject answer;
    try {
        auto fetching = DocumentsImportImp().getListDocsMetadata(pass->run.context, numbers);
        answer = co_await std::move(fetching);
    } catch (...) {
        printUnderWay(*pass, -1);
        const QString error = errorText(std::current_exception());
        console::printLine(QStringLiteral("Erro no getListDocsMetadata: -> ") + error);
        throw AppException(QStringLiteral("Error docsMetadata: ") + error);
    }
    printUnderWay(*pass, -1);
    if (answer.resultData.isEmpty()) {
        if (update) {
            console::printLine(QStringLiteral("Erro no updateToLocalBD: ->  SEM VALORES PARA FAZER UPLOAD"));
            throw AppException(QStringLiteral("Error update: Documentos nao atualizados PDF"));
        }
        throw AppException(QStringLiteral("Error import: Documentos nao importados PDF"));
    }
    // Built off the UI thread: a chunk holds hundreds of records.
    QFuture<ChunkRows> building = inBackground(
        *QThreadPool::globalInstance(),
        [records = answer.resultData, user = pass->user, update] { return chunkRowsOf(records, user, !update); });
    ChunkRows built = co_await building;
    std::vector<std::shared_ptr<DocumentRows>>& rows = built.rows;
    // An update writes nothing yet: newer metadata is stored only together with its new file.
    if (!update) {
        auto journalled = std::make_shared<Journalled>();
        QString failure;
        try {
            // Opened first: the first opening repairs from the journal, which must not yet hold
            // these documents.
            auto db = co_await DbHelper().db();
            // The journal names the very rows the inserts got, written on the database's worker
            // inside the transaction, just before its commit: its synced write would hold up the
            // window's repaints.
            auto committing = db->commitGivingIds(
                std::move(built.batch),
                [ids = built.ids, owners = built.owners, user = pass->user, journalled](const QList<qint64>& rowIds) {
                    journalled->documents = importedDocuments(ids, owners, rowIds);
                    const pending_documents::Added added = pending_documents::addImported(journalled->documents, user);
                    if (!added.error.isEmpty()) throw AppException(added.error);
                    journalled->token = added.token;
                });
            co_await std::move(committing);
        } catch (...) {
            failure = errorText(std::current_exception());
        }
        if (!failure.isEmpty()) {
            console::printLine(QStringLiteral("error: ") + failure);
            // The entry stays: a commit whose sync failed may still be in the database's log, and
            // come back at the next opening, whose repair takes the rows back or finds none.
            throw AppException(QStringLiteral("Error import: ") + failure);
        }
        for (const pending_documents::ImportedDocument& document : journalled->documents)
            pass->inserted.insert(document.id, document.rows);
        pass->tokens << journalled->token;
        pass->written << built.ids;
        kill_point::reach(u"import-rows-committed");
    }
    for (auto& row : rows) pass->saved.push_back(std::move(row));
}

struct WorkerFetch {
    bool done = false;
    std::optional<QByteArray> bytes;
};

QCoro::Task<> fetchInWorker(DocumentDetailsModel record, LoginDetails loginDetails, WorkerFetch* fetch,
                            QEventLoop* loop) {
    const QString id = QString::number(record.docIdDownload);
    try {
        auto fetching = DocumentsImportImp().importPdf(id, std::move(loginDetails));
        fetch->bytes = co_await std::move(fetching);
    } catch (...) {
        console::printLine(QStringLiteral("Error importAndSavePDFCompute para o DocIdDownload ") + id +
                           QStringLiteral("  ->  ") + errorText(std::current_exception()));
    }
    fetch->done = true;
    loop->quit();
}

// In the worker: the PDF fetched and, when it is a whole PDF, written whole at target. Unsynced,
// it waits for the pass's one sync at its end (syncAndEndJournal).
PdfFile fetchAndWrite(const DocumentDetailsModel& record, const LoginDetails& loginDetails, const QString& target,
                      bool synced) {
    const std::optional<QByteArray> bytes = importAndSavePDFCompute(record, loginDetails);
    if (!bytes) return PdfFile::NotFetched;
    if (!document_files::looksLikePdf(*bytes)) {
        console::printLine(QStringLiteral("O conteúdo do DocIdDownload ") + QString::number(record.docIdDownload) +
                           QStringLiteral(" não é um PDF"));
        return PdfFile::NotPdf;
    }
    const QString error =
        synced ? document_files::writeAtomically(target, *bytes) : document_files::writeWithoutSync(target, *bytes);
    if (!error.isEmpty()) {
        console::printLine(QStringLiteral("Error saving pdf file in system: ") + error);
        return PdfFile::WriteFailed;
    }
    return PdfFile::Written;
}

QFuture<PdfFile> startWorker(QThreadPool& pool, DocumentDetailsModel record, LoginDetails loginDetails, QString target,
                             bool synced) {
    return inBackground(
        pool, [record = std::move(record), loginDetails = std::move(loginDetails), target = std::move(target), synced] {
            return fetchAndWrite(record, loginDetails, target, synced);
        });
}

void countStored(state::Store& ref, PipelineMode mode) {
    switch (mode) {
    case PipelineMode::Import: DocumentsImportImp().incrementNumberOfDocumentsImported(ref); break;
    case PipelineMode::Update: DocumentsUpdateImp().incrementNumberOfDocumentsUpdated(ref); break;
    case PipelineMode::Shared: DocumentsSharedImp().incrementNumberOfDocumentsShared(ref); break;
    }
}

// One group: its documents one after another, each in a worker of the pool.
QCoro::Task<> importPdfCompute(std::shared_ptr<Pass> pass, std::vector<std::shared_ptr<DocumentRows>> group,
                               LoginDetails loginDetails, std::shared_ptr<QThreadPool> pool, state::StoreGuard store) {
    const bool update = pass->run.mode == PipelineMode::Update;
    for (const auto& rows : group) {
        // The metadata's reader dropped every record without a download id.
        const qint64 id = rows->document.docIdDownload;
        const QString path = document_files::pdfPath(id);
        printUnderWay(*pass, +1);
        // An update's journal entry ends as soon as its file takes its place: that file is synced
        // at once.
        QFuture<PdfFile> working =
            startWorker(*pool, rows->document, loginDetails, update ? path + QStringLiteral(".part") : path, update);
        const PdfFile file = co_await working;
        printUnderWay(*pass, -1);
        if (file == PdfFile::NotFetched)
            console::printLine(QStringLiteral("Temos dados no docsMetadata mas nao existe o PDF"));
        if (file != PdfFile::Written) continue;
        if (update) {
            auto replacing = replaceWithNewerVersion(*rows, path);
            if (const std::optional<NewerVersionFailure> failure = co_await std::move(replacing)) {
                console::printLine((failure->step == NewerVersionFailure::Rows
                                        ? QStringLiteral("error update: ")
                                        : QStringLiteral("Error saving pdf file in system: ")) +
                                   failure->error);
                continue;
            }
        } else {
            kill_point::reach(u"import-file-written");
        }
        pass->stored.insert(id);
        // A restart of the interface root meanwhile: the pass goes on, its count with the old root.
        if (store) countStored(*store, pass->run.mode);
    }
}

// The files the pass wrote made durable, through the folder held since the pass began, then the
// pass's journal entries ended. A failed sync keeps the entries, whose repair at the next opening
// checks each file; so does a failed rewrite of the journal.
QString syncAndEndJournal(const document_files::HeldFolder& folder, const QStringList& tokens) {
    const QString syncError = folder.syncEverything();
    if (!syncError.isEmpty()) return syncError;
    return pending_documents::remove(tokens);
}

// What an update's commit writes, as its journal entry records it: its document rows keep their ids
// and take the version's date and number; the ids its inserts got are its holders', then its
// shares' (queueReplaceDocument's order).
pending_documents::Committed committedOf(const DocumentRows& rows, const pending_documents::StoredRows& before,
                                         const QList<qint64>& rowIds) {
    pending_documents::Committed committed{{}, rows.document.docDataUltimaAtual, rows.document.docNum};
    QList<qint64>& documents = committed.rows[QStringLiteral("tb_documentDetails")];
    for (const QVariantMap& row : before.value(QStringLiteral("tb_documentDetails")))
        documents.append(row.value(QStringLiteral("id")).toLongLong());
    QList<qint64> inserted;
    for (const qint64 rowId : rowIds)
        if (rowId > 0) inserted.append(rowId);
    committed.rows.insert(QStringLiteral("tb_docTitulares"), inserted.mid(0, rows.holders.size()));
    committed.rows.insert(QStringLiteral("tb_docPartilhas"), inserted.mid(rows.holders.size()));
    return committed;
}

// Import and shared: the rows of documents that ended without their file are taken back, so no
// row stays without its file and the next pass offers them again. The take-back is committed
// durably before the entries go: otherwise a power cut could bring back rows without their file
// that no entry names any more.
QCoro::Task<> takeBackRowsWithoutFile(std::shared_ptr<Pass> pass) {
    Batch batch;
    for (const qint64 id : pass->written) {
        if (pass->stored.contains(id)) continue;
        const pending_documents::RowIds rows = pass->inserted.value(id);
        for (auto table = rows.begin(); table != rows.end(); ++table)
            for (const qint64 rowId : table.value()) batch.remove(table.key(), QStringLiteral("id = ?"), {rowId});
    }
    try {
        if (!batch.statements().isEmpty()) {
            auto db = co_await DbHelper().db();
            co_await db->commit(std::move(batch));
        }
        if (pass->tokens.isEmpty()) co_return;
        // Off the UI thread: the sync and the journal's rewrite wait for the disk.
        QFuture<QString> ending =
            inBackground(*QThreadPool::globalInstance(),
                         [folder = pass->folder, tokens = pass->tokens] { return syncAndEndJournal(*folder, tokens); });
        const QString listError = co_await ending;
        if (!listError.isEmpty()) {
            pass->onDisk = false;
            console::printLine(QStringLiteral("error: ") + listError);
        }
    } catch (...) {
        // The list stays: the next opening of the database takes the rows back.
        pass->onDisk = false;
        console::printLine(QStringLiteral("error: ") + errorText(std::current_exception()));
    }
}

}  // namespace

QString modeName(PipelineMode mode) {
    switch (mode) {
    case PipelineMode::Update: return QStringLiteral("update");
    case PipelineMode::Shared: return QStringLiteral("shared");
    case PipelineMode::Import: break;
    }
    return QStringLiteral("import");
}

QList<IndexRange> chunkRanges(int n, int maxThreads) {
    if (maxThreads < 1) maxThreads = kDefaultMaxAppThreads;
    QList<IndexRange> ranges;
    if (n <= 0) return ranges;
    const int size = int(std::ceil(double(n) / double(maxThreads)));
    for (int begin = 0; begin < n; begin += size) ranges.append({begin, std::min(begin + size, n)});
    return ranges;
}

DocumentRows rowsOf(const DocumentDetailsModel& record, const QString& user) {
    DocumentRows rows;
    rows.document = record;
    rows.document.idUserEntity = user;
    rows.document.docTitulares.reset();
    rows.document.docPartilhas.reset();
    for (const auto& holder : record.docTitulares.value_or(DocumentDetailsModel::Holders())) {
        DocTitulares row = *holder;
        row.docIdDownload = record.docIdDownload;
        row.idUserEntity = user;
        rows.holders.append(row);
    }
    for (const auto& share : record.docPartilhas.value_or(DocumentDetailsModel::Shares())) {
        DocPartilhas row = *share;
        row.docIdDownload = record.docIdDownload;
        row.idUserEntity = user;
        rows.shares.append(row);
    }
    return rows;
}

std::optional<QByteArray> importAndSavePDFCompute(DocumentDetailsModel record, LoginDetails loginDetails) {
    // The request needs an event loop of this thread's own while it runs.
    QEventLoop loop;
    WorkerFetch fetch;
    QCoro::Task<> fetching = fetchInWorker(std::move(record), std::move(loginDetails), &fetch, &loop);
    if (!fetch.done) loop.exec();
    // The request's objects were handed to deleteLater in this thread: delete them now.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return fetch.bytes;
}

QCoro::Task<PipelineOutcome> runImportPipeline(PipelineRun run, state::Store& ref) {
    auto pass = std::make_shared<Pass>();
    pass->run = std::move(run);
    // A number twice in a selection would fall in two chunks: its document inserted twice, or two
    // updates over one waiting file.
    pass->run.docNums.removeDuplicates();
    const state::StoreGuard store(&ref);
    PipelineOutcome outcome;
    outcome.selected = int(pass->run.docNums.size());
    if (pass->run.mode != PipelineMode::Update)
        pass->folder = std::make_shared<document_files::HeldFolder>(document_files::folder());
    try {
        // Opened before any file of the pass is written: the first opening repairs from the
        // journal and removes what stopped writes left beside the documents' files.
        auto opening = DbHelper().db();
        co_await std::move(opening);
        pass->user = co_await documents::signedInUser();
    } catch (...) {
        console::printLine(QStringLiteral("Erro no _executeChunk:  ->   ") + errorText(std::current_exception()));
        co_return outcome;
    }

    console::printLine(clockLine("VOU COMEÇAR O FOR DOS SERVIÇOS às :"));
    std::vector<QCoro::Task<>> chunks;
    for (const IndexRange& range : chunkRanges(outcome.selected, pass->run.maxAppThreads))
        chunks.push_back(executeChunk(pass, pass->run.docNums.mid(range.begin, range.size())));
    // Every chunk is awaited, failed or not, so that none writes after the pass has ended.
    bool chunkFailed = false;
    for (auto& chunk : chunks) {
        try {
            co_await std::move(chunk);
        } catch (...) {
            chunkFailed = true;
            console::printLine(QStringLiteral("Erro no _executeChunk:  ->   ") + errorText(std::current_exception()));
        }
    }
    if (chunkFailed) {
        co_await takeBackRowsWithoutFile(pass);
        co_return outcome;
    }
    // Fewer records than numbers: the records received are fetched, and the shortfall reported.
    if (int(pass->saved.size()) != outcome.selected)
        console::printLine(QStringLiteral("Metadados recebidos: ") + QString::number(pass->saved.size()) +
                           QStringLiteral(" de ") + QString::number(outcome.selected));

    std::optional<LoginDetails> loginDetails;
    try {
        loginDetails = co_await SecureStorage().getLoginDetails();
    } catch (...) {
        console::printLine(QStringLiteral("error line 450: ") + errorText(std::current_exception()));
    }
    if (!loginDetails) {
        co_await takeBackRowsWithoutFile(pass);
        co_return outcome;
    }
    auto pool = std::make_shared<QThreadPool>();
    const auto groups = chunkRanges(int(pass->saved.size()), pass->run.maxAppThreads);
    pool->setMaxThreadCount(std::max(1, int(groups.size())));
    std::vector<QCoro::Task<>> running;
    for (const IndexRange& range : groups) {
        std::vector<std::shared_ptr<DocumentRows>> group(pass->saved.begin() + range.begin,
                                                         pass->saved.begin() + range.end);
        running.push_back(importPdfCompute(pass, std::move(group), *loginDetails, pool, store));
    }
    for (auto& group : running) co_await std::move(group);
    if (pass->run.mode != PipelineMode::Update) co_await takeBackRowsWithoutFile(pass);
    console::printLine(clockLine("VOU ACABAR O FOR DOS SERVIÇOS às :"));
    // Nothing is told as stored that may not be on disk.
    if (!pass->onDisk) co_return outcome;

    // Green only when every selected document's file is there.
    int present = 0;
    for (const auto& rows : pass->saved)
        if (pass->stored.contains(rows->document.docIdDownload) &&
            QFile::exists(document_files::pdfPath(rows->document.docIdDownload)))
            ++present;
    outcome.stored = std::min(present, outcome.selected);
    outcome.kind = present >= outcome.selected && present == int(pass->saved.size()) ? PipelineOutcome::Success
                                                                                     : PipelineOutcome::Partial;
    co_return outcome;
}

QCoro::Task<std::optional<NewerVersionFailure>> replaceWithNewerVersion(DocumentRows rows, QString path) {
    const QString part = path + QStringLiteral(".part");
    const qint64 id = rows.document.docIdDownload;
    const QString user = rows.document.idUserEntity;
    pending_documents::StoredRows before;
    try {
        auto db = co_await DbHelper().db();
        for (const QString& table : pending_documents::documentTables()) {
            auto reading = db->query(table, {}, QStringLiteral("docIdDownload = ? AND idUserEntity = ?"), {id, user});
            before.insert(table, co_await std::move(reading));
        }
        // Holders and shares of a document the user has not stored would belong to no row.
        const Rows stored = before.value(QStringLiteral("tb_documentDetails"));
        if (stored.isEmpty())
            throw AppException(QStringLiteral("No stored document with the download id ") + QString::number(id));
        // The download id alone could name another document's row: a newer version takes only the
        // place of the document of its own number.
        for (const QVariantMap& row : stored)
            if (const QString number = row.value(QStringLiteral("docNum")).toString(); number != rows.document.docNum)
                throw AppException(QStringLiteral("The stored document with the download id %1 is %2, not %3")
                                       .arg(QString::number(id), number, rows.document.docNum));
    } catch (...) {
        QFile::remove(part);
        co_return NewerVersionFailure{NewerVersionFailure::Rows, errorText(std::current_exception())};
    }
    // The token of the entry this update adds; none when an earlier update's entry is kept.
    auto token = std::make_shared<QString>();
    std::optional<NewerVersionFailure> notCommitted;
    try {
        Batch batch;
        DocumentsUpdateImp::queueReplaceDocument(batch, rows.document, rows.holders, rows.shares);
        auto db = co_await DbHelper().db();
        // The old rows are journalled on the database's worker, just before the new ones are
        // committed: the synced write would hold up the window's repaints.
        auto committing = db->commitGivingIds(
            std::move(batch), [id, user, before, rows = std::move(rows), token](const QList<qint64>& rowIds) {
                const pending_documents::Added added =
                    pending_documents::addUpdate(id, user, before, committedOf(rows, before, rowIds));
                if (!added.error.isEmpty()) throw AppException(added.error);
                *token = added.token;
                kill_point::reach(u"update-journaled");
            });
        co_await std::move(committing);
    } catch (...) {
        notCommitted = NewerVersionFailure{NewerVersionFailure::Rows, errorText(std::current_exception())};
    }
    if (notCommitted) {
        // The old file stands. The entry stays: a commit whose sync failed may still be in the
        // database's log, and come back at the next opening, whose repair puts the old rows back.
        QFile::remove(part);
        co_return notCommitted;
    }
    kill_point::reach(u"update-rows-committed");
    std::error_code renameError;
    std::filesystem::rename(QFile::encodeName(part).toStdString(), QFile::encodeName(path).toStdString(), renameError);
    if (renameError) {
        const NewerVersionFailure failure{NewerVersionFailure::File, QString::fromStdString(renameError.message())};
        try {
            Batch back;
            for (const Statement& statement : pending_documents::putBack(id, user, before))
                back.execute(statement.sql, statement.arguments);
            auto db = co_await DbHelper().db();
            co_await db->commit(std::move(back));
        } catch (...) {
            // The new file and the journal entry stay: the next opening of the database puts the
            // old rows back.
            console::printLine(QStringLiteral("error update: ") + errorText(std::current_exception()));
            co_return failure;
        }
        QFile::remove(part);
        auto ending = endEntries(QStringList{*token});
        if (const QString listError = co_await std::move(ending); !listError.isEmpty())
            console::printLine(QStringLiteral("error update: ") + listError);
        co_return failure;
    }
    // The new file is in its place only once its folder is on disk; until then the entry stays,
    // and the next opening finds which file is there.
    if (const QString syncError = document_files::syncFolder(QFileInfo(path).absolutePath()); !syncError.isEmpty())
        co_return NewerVersionFailure{NewerVersionFailure::File, syncError};
    kill_point::reach(u"update-file-placed");
    // Told as not updated, as every failed write is, although an entry left behind only says that
    // the update ended: the next opening finds the new file and lets it go.
    auto ending = endEntries(QStringList{*token});
    if (const QString listError = co_await std::move(ending); !listError.isEmpty())
        co_return NewerVersionFailure{NewerVersionFailure::File, listError};
    co_return std::nullopt;
}

QCoro::Task<> callAndRefreshDataUI(state::Store& ref) {
    const state::StoreGuard alive(&ref);
    try {
        auto loading = documents::SubjectListImp(documents::Subjects::Holders).load(ref);
        co_await std::move(loading);
        if (!alive) co_return;
        ref.toggle(cells::refreshFlagOtherDocumentsDetails);
        ref.toggle(cells::refreshFlagOtherDocumentsDetailsDetails);
    } catch (...) {
        console::printLine(QStringLiteral("Error on getOtherDocumentsBD") + errorText(std::current_exception()));
    }
    if (!alive) co_return;
    try {
        co_await documents::reloadDocumentLists(ref);
    } catch (...) {
        console::printLine(QStringLiteral("Error on getMaritimeDocumentsBD") + errorText(std::current_exception()));
    }
}

}  // namespace tw::sync
