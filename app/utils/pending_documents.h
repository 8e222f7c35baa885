// The documents whose rows an import has written before their PDF files: kept in a small file
// beside the PDFs until the import has written the files or taken the rows back. A program
// stopped in between leaves the list behind; when the database opens again, the rows of listed
// documents that have no file are removed before anything reads them, so that the next pass
// offers those documents again.
#pragma once

#include "utils/db_helper.h"

#include <QList>

namespace tw::pending_documents {

// Adds the download ids to the list (written whole, atomically). Gives the error's text, empty
// on success.
QString add(const QList<qint64>& ids);
// Empties the list: every listed document now has its file, or its rows are gone.
void clear();
// The deletes that take back the rows of the listed documents without a file.
QList<Statement> repairStatements();

}  // namespace tw::pending_documents
