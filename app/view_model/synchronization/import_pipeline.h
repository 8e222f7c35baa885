// The import of selected documents: their numbers cut into chunks whose metadata is fetched side
// by side, then each document's PDF fetched and written in a background worker, the groups side
// by side and the documents of a group one after another. The same pipeline imports (new rows),
// accepts documents shared with the user (new rows) and updates stored documents (rows written
// over, each together with its new file).
#pragma once

#include "model/document_details_model.h"
#include "state/store.h"
#include "utils/login_details.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>

#include <optional>

namespace tw::sync {

enum class PipelineMode { Import, Update, Shared };

// The mode's name as the chunk records carry it: "import", "update" or "shared".
QString modeName(PipelineMode mode);

// Used when the stored parameters cannot be read, or hold fewer than one thread.
inline constexpr int kDefaultMaxAppThreads = 10;

// The index ranges [begin, end) of n items cut for at most maxThreads workers: ceil(n / maxThreads)
// items each, the last one the rest. A maxThreads below 1 counts as the default.
struct IndexRange {
    int begin;
    int end;
    int size() const { return end - begin; }
};
QList<IndexRange> chunkRanges(int n, int maxThreads);

struct PipelineRun {
    QPointer<QObject> context;  // the bar's screen, for the authorisation-expired sheet
    PipelineMode mode = PipelineMode::Import;
    QStringList docNums;  // the selected documents, in the order of the selection; a repeat counts once
    int maxAppThreads = kDefaultMaxAppThreads;
};

struct PipelineOutcome {
    enum Kind { Success, Partial, Failure };
    Kind kind = Failure;
    int selected = 0;
    // Documents whose row (or newer row) and whole PDF file are now stored.
    int stored = 0;
    // Selected documents not stored: no metadata, no PDF, a body that is no PDF, a failed write.
    int missing() const { return selected - stored; }
};

// Runs the whole pipeline and answers once everything it started has ended: no write follows the
// answer. The mode's progress counter rises with each stored document. Import and shared: a
// chunk writes its documents, holders and shares in one transaction; documents that end without
// their file lose their rows again. Update: each document's rows are replaced only with its new
// file; a document whose file fails keeps its row, file and mark. Failure when a chunk fails
// (metadata refused, time-out, transport, no rows, a failed write); Partial when documents are
// missing; Success only when every selected document's file exists.
QCoro::Task<PipelineOutcome> runImportPipeline(PipelineRun run, state::Store& ref);

// The rows of one metadata answer as stored: the document with the user's id and without its
// lists, and its holders and shares as rows of their own.
struct DocumentRows {
    DocumentDetailsModel document;
    QList<DocTitulares> holders;
    QList<DocPartilhas> shares;
};
DocumentRows rowsOf(const DocumentDetailsModel& record, const QString& user);

// Why a newer version did not take the old one's place: its rows (none stored for the user, a
// stored row of another document number, a failed read or write) or its file (the move into place
// failed, or could not be made durable, or its journal entry could not be ended after it).
struct NewerVersionFailure {
    enum Step { Rows, File };
    Step step = Rows;
    QString error;
};

// Puts a newer version in place of the user's stored one (rows.document.idUserEntity) of the same
// document number: its new file waits at path + ".part", synced. The old rows are journalled with
// the old file's identity, the new rows committed, then the file moved into place and its folder
// synced; the journal lets the next opening of the database put the old rows back while the old
// file is still in place. On a failure before the move the old rows, holders, shares and file
// stand, and the waiting file is removed; nothing is written for a document the user has not
// stored, nor over a row of another number. Nothing on success, which is only told once the new
// file and rows are on disk.
QCoro::Task<std::optional<NewerVersionFailure>> replaceWithNewerVersion(DocumentRows rows, QString path);

// In the background worker: one document's PDF, or nothing (the console says why).
std::optional<QByteArray> importAndSavePDFCompute(DocumentDetailsModel record, LoginDetails loginDetails);

// Reloads the browsing lists after documents were stored: the holders, the holder's and crew
// member's documents, the ships, the chosen ship's documents and the own documents, negating
// their refresh flags. Failures are printed; never throws.
QCoro::Task<> callAndRefreshDataUI(state::Store& ref);

}  // namespace tw::sync
