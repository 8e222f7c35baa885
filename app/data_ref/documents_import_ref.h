#pragma once

#include "model/documents_import_object.h"
#include "utils/db_helper.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QStringList>

namespace tw {

// The documents to import ("docSelector" "D"), given the numbers already stored locally.
QCoro::Task<DocumentsImportObject> getDocumentsImportData(QPointer<QObject> context, QStringList localDocNums);

// The "docNum" of the signed-in user's stored documents, as rows; feeds the import and shared lists.
QCoro::Task<Rows> fetchBdDocumentsImport();

// The given columns of the signed-in user's stored documents, as rows.
QCoro::Task<Rows> fetchUserDocuments(QStringList columns);

// The list request both the import and the shared lists make; they differ by the selector.
QCoro::Task<DocumentsImportObject> requestDocsToImport(QPointer<QObject> context, QStringList localDocNums,
                                                       QString docSelector);

}  // namespace tw
