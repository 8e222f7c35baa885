// The documents whose rows are written ahead of their PDF files, kept in a small journal beside
// the PDFs until what each write sequence did is on disk. A program stopped in between, or a power
// cut, leaves entries behind, and the next opening of the database sets them right before anything
// reads them. Files are told apart by their identity, never by a clock:
// - an import's rows, the very rows its inserts got, are removed unless a whole file other than
//   the one in place when the entry was made is there: the next pass offers the document again,
//   and an older row of the same document stays;
// - an update whose old file is still in place gets the rows it replaced back, so that the user
//   has the old version, whole, and the next list offers the update again.
// Only the entry's user's rows are touched: other users may store the same document. A line that
// cannot be read is set aside alone; since what it described is unknown, every row whose file is
// missing or not whole is then taken back, whoever's it is, for the next pass to offer again.
#pragma once

#include "utils/db_helper.h"

#include <QList>
#include <QMap>
#include <QSet>
#include <QStringList>

namespace tw::pending_documents {

// The rows of one document of one user, by table ("tb_documentDetails", "tb_docTitulares",
// "tb_docPartilhas").
using StoredRows = QMap<QString, Rows>;
// Row ids, by table.
using RowIds = QMap<QString, QList<qint64>>;

// The tables that hold a document's rows.
const QStringList& documentTables();

// One document of an import: its download id and the rows its inserts got.
struct ImportedDocument {
    qint64 id = 0;
    RowIds rows;
};

// What an adding made: the token that later removes its entries (empty when it made none), or
// the error's text, in which case it made none.
struct Added {
    QString token;
    QString error;
};

// Each adding or removing rewrites the journal whole and durably, every sync checked; lines that
// cannot be read are written back as they were. A journal that cannot be opened is never written
// over, so those give an error too. Every call may come from any thread: they take turns on the
// journal.
// The rows of these documents of the user are about to be committed ahead of their files.
Added addImported(const QList<ImportedDocument>& documents, const QString& user);
// The user's rows of the document are about to be replaced by a newer version's; before holds
// them as they are. An entry already held for the document and user whose old file is still in
// place is kept as it is, and none is added: it holds the version from before an update whose move
// never came. One whose move happened is replaced by a new entry of the file in place and before.
Added addUpdate(qint64 id, const QString& user, const StoredRows& before);
// The entries added under these tokens go: what they guard is on disk. Gives the error's text.
QString remove(const QStringList& tokens);
// Empties the journal.
void clear();

// The statements that put the rows of before back in place of the user's current rows of the
// document.
QList<Statement> putBack(qint64 id, const QString& user, const StoredRows& before);

struct Repair {
    // Whether there was a journal: without one, a sequence stopped halfway left nothing behind.
    bool found = false;
    // False when the journal exists but cannot be opened: nothing of it is applied, and it is set
    // aside whole so that imports can go on.
    bool readable = true;
    // The lines that are no entry; the others are applied all the same.
    QList<QByteArray> unreadable;
    // Where the whole journal or its unreadable lines were set aside; empty when even that failed.
    QString setAside;
    QList<Statement> statements;
    // The documents its entries name whose file in place is none that an entry recorded: a file
    // that the stopped sequences wrote.
    QSet<qint64> written;
    bool setAsideAny() const { return !readable || !unreadable.isEmpty(); }
};
// What the journal asks for, read once.
Repair repair();

struct TakeBack {
    QList<Statement> statements;
    // The document rows they remove.
    int documents = 0;
};
// When lines were set aside: the statements that remove every row of the stored documents (by
// download id, each with its number of document rows) whose file is missing or not whole.
TakeBack takeBackWithoutWholeFile(const QMap<qint64, int>& stored);

// Removes what stopped writes left in the folder: files written aside and new files of updates
// that never took their place. At every start, before anything writes there: an update's new file
// is written before its entry, and the user's one copy alone writes in the folder.
void removeLeftovers();

// After the repair's statements (and its take-back) were committed, when there was a journal: it
// goes, and so do the files its sequences wrote for documents that no stored row of any user names
// (storedIds). takenBack is the take-back's count, for the notice.
void finish(const Repair& done, const QSet<qint64>& storedIds, int takenBack);

// Where the journal is kept.
QString journalPath();

// Tells the user in the window, once, of a journal (or lines of it) set aside at this process's
// repair, and how many documents were taken back; a notice that no window could show yet waits for
// the next call. Called on the UI thread.
void tellSetAside();

}  // namespace tw::pending_documents
