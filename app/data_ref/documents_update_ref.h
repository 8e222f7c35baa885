#pragma once

#include "model/documents_details_object.h"
#include "model/documents_info_compact_object.h"
#include "utils/db_helper.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QPointer>

namespace tw {

// The local documents of which the backend holds a newer version: only records of the numbers
// given, each once.
QCoro::Task<DocumentsDetailsObject> getDocumentsUpdateData(QPointer<QObject> context,
                                                           QList<DocumentsInfoCompactObject> documents);

// "docNum" and "docDataUltimaAtual" of the signed-in user's stored documents, as rows.
QCoro::Task<Rows> fetchBdDocumentsUpdate();

}  // namespace tw
