// The documents whose rows were written ahead of their PDF files, kept in a small journal beside
// the PDFs until each write sequence has ended. A program stopped in between leaves its entries
// behind, and the next opening of the database sets them right before anything reads them:
// - an import's rows (by document and user) whose file is absent, older than the entry, or no
//   whole PDF, are removed, so that the next pass offers the document again;
// - an update whose new file never took its place gets the rows it replaced back, so that the
//   user has the old version, whole, and the next list offers the update again.
// Only the entry's user's rows are touched: other users may store the same document.
#pragma once

#include "utils/db_helper.h"

#include <QList>
#include <QMap>
#include <QStringList>

namespace tw::pending_documents {

// The rows of one document of one user, by table ("tb_documentDetails", "tb_docTitulares",
// "tb_docPartilhas").
using StoredRows = QMap<QString, Rows>;

// The tables that hold a document's rows.
const QStringList& documentTables();

// Each adding or removing rewrites the journal whole; each gives the error's text, empty on
// success. A journal that cannot be read is never written over, so those give an error too.
// Every call may come from any thread: they take turns on the journal.
// The rows of these documents of the user are about to be inserted ahead of their files.
QString addImported(const QList<qint64>& ids, const QString& user);
// The user's rows of the document are about to be replaced by a newer version's; before holds
// them as they are. An entry already held for the document and user is kept as it is: it holds
// the version from before an update that never ended.
QString addUpdate(qint64 id, const QString& user, const StoredRows& before);
// The sequences of these documents of the user have ended either way.
QString remove(const QList<qint64>& ids, const QString& user);
// Empties the journal.
void clear();

// The statements that put the rows of before back in place of the user's current rows of the
// document.
QList<Statement> putBack(qint64 id, const QString& user, const StoredRows& before);

struct Repair {
    // False when the journal exists but cannot be read: it is left as it is.
    bool readable = true;
    QList<Statement> statements;
    // New files of updates that never took their place.
    QStringList leftovers;
};
// What the journal asks for, read once.
Repair repair();
// After the repair's statements were committed: the leftovers and the journal go.
void finish(const Repair& done);

// Where the journal is kept.
QString journalPath();

}  // namespace tw::pending_documents
