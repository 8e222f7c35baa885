#pragma once

#include "model/documents_details_object.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QStringList>

namespace tw {

// The full metadata of the documents asked for by number: only records of those numbers, each
// once, and with a download id above 0.
QCoro::Task<DocumentsDetailsObject> getListDocsMetadataRef(QPointer<QObject> context, QStringList docNums);

}  // namespace tw
