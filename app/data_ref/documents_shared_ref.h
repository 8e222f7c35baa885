#pragma once

#include "model/documents_import_object.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QStringList>

namespace tw {

// The documents other users shared with the user ("docSelector" "P").
QCoro::Task<DocumentsImportObject> getDocumentsSharedData(QPointer<QObject> context, QStringList localDocNums);

}  // namespace tw
