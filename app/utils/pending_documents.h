// The documents whose rows are written ahead of their PDF files, kept in a small journal beside
// the PDFs until what each write sequence did is on disk. A program stopped in between, or a power
// cut, leaves entries behind, and the next opening of the database sets them right before anything
// reads them. Files are told apart by their identity, never by a clock, and an entry acts only
// while the rows its write left are still there: a failed commit's entry outlives its commit, and
// what the user did since stands.
// - an import's rows, the very rows its inserts got, are removed unless a whole file other than
//   the one in place when the entry was made is there: the next pass offers the document again,
//   and an older row of the same document stays;
// - an update whose old file is still in place gets the rows it replaced back, so that the user
//   has the old version, whole, and the next list offers the update again.
// Only the entry's user's rows are touched: other users may store the same document. A line that
// cannot be read, or an entry that cannot be applied, is set aside alone; since what it described
// is unknown, every row whose file is missing or not whole is then taken back, whoever's it is, for
// the next pass to offer again, and a document it still names is offered for update again.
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

// What tells the rows an update committed from any others: their ids by table (its document rows
// keep theirs) and the date and number of the version its document rows took.
struct Committed {
    RowIds rows;
    QString date;    // docDataUltimaAtual
    QString number;  // docNum
    bool operator==(const Committed&) const = default;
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
// The user's rows of the document are about to be replaced by a newer version's, committed as
// committed says; before holds them as they are. An entry already held for the document and user
// whose old file is still in place is kept, and none is added: it holds the version from before an
// update whose move never came, and it now also guards the rows of this commit. One whose move
// happened is replaced by a new entry of the file in place and before. An error when the file in
// place cannot be told.
Added addUpdate(qint64 id, const QString& user, const StoredRows& before, const Committed& committed);
// The entries added under these tokens go: what they guard is on disk. Gives the error's text.
QString remove(const QStringList& tokens);
// Empties the journal.
void clear();

// The statements that put the rows of before back in place of the user's current rows of the
// document.
QList<Statement> putBack(qint64 id, const QString& user, const StoredRows& before);

// What one entry asks for, applied on its own: one that cannot be is set aside.
struct EntryRepair {
    qint64 document = 0;
    // The entry's line in the journal.
    QByteArray line;
    // Reads the entry's user's rows of the document as holds() weighs them.
    Statement rowsNow;
    bool update = false;
    // An import's rows.
    RowIds inserted;
    // What each commit an update entry guards wrote; none in an entry of a release that did not
    // record it, which is applied as that release did.
    QList<Committed> committed;
    // Applied only while the entry holds.
    QList<Statement> statements;
    // Whether the rows that rowsNow read are still those the entry's writes left: every row of an
    // import, or the rows of one of an update's commits.
    bool holds(const Rows& now) const;
};

struct Repair {
    // Whether there was a journal: without one, a sequence stopped halfway left nothing behind.
    bool found = false;
    // False when the journal exists but cannot be read (no plain file, too large, a failed read):
    // nothing of it is applied, and it is set aside whole, unread, so that imports can go on.
    bool readable = true;
    // The lines that are no entry; the others are applied all the same.
    QList<QByteArray> unreadable;
    QList<EntryRepair> entries;
    // The documents its entries name whose file in place is none that an entry recorded: a file
    // that the stopped sequences wrote, when one of the document's entries held.
    QSet<qint64> written;
};
// What the journal asks for, read once.
Repair repair();

// What applying a repair came to.
struct Applied {
    // The documents one of whose entries held.
    QSet<qint64> held;
    // The lines of the entries that could not be applied.
    QList<QByteArray> failed;
    // Whether anything of the journal is set aside: all of it, lines that are no entry, or
    // entries that could not be applied.
    bool setsAside(const Repair& repair) const {
        return !repair.readable || !repair.unreadable.isEmpty() || !failed.isEmpty();
    }
};

struct TakeBack {
    QList<Statement> statements;
    // The documents they remove, and those kept because their file could not be opened or read.
    int documents = 0;
    int unchecked = 0;
};
// When lines were set aside: the statements that remove every row of the stored documents (by
// download id) whose file is missing or opens and is not whole. A file that cannot be opened or
// read may be whole: its document stays, counted apart.
TakeBack takeBackWithoutWholeFile(const QSet<qint64>& stored);

// When lines were set aside: the statements that have the next update list offer again the
// documents that the lines set aside still name, to the user they name (to every user where that
// cannot be read). The newer rows of an update cut short may stand over the older file: with the
// stored version's date cleared, any version the backend holds is newer.
QList<Statement> offerAgain(const Repair& repair, const Applied& applied);

// Removes what stopped writes left in the folder: files written aside and new files of updates
// that never took their place. At every start, before anything writes there: an update's new file
// is written before its entry, and the user's one copy alone writes in the folder.
void removeLeftovers();

// After the repair's statements (and its take-back) were committed, when there was a journal: the
// lines of it that could not be read or applied are set aside, it goes, and so do the files its sequences
// wrote for documents that no stored row of any user names (storedIds). back is the take-back, for
// the notice.
void finish(const Repair& done, const Applied& applied, const QSet<qint64>& storedIds, const TakeBack& back);

// Where the journal is kept.
QString journalPath();

// Tells the user in the window, once, of a journal (or lines of it) set aside at this process's
// repair, how many documents were taken back and how many kept unchecked; a notice that no window
// could show yet waits for the next call. Called on the UI thread.
void tellSetAside();

}  // namespace tw::pending_documents
