#pragma once

#include "model/documents_share_info_object.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>

namespace tw {

// Shares a document; gives the "statusmessage" ("" when missing), which callers compare. A
// refusal throws that same text.
QCoro::Task<QString> putCreateDocumentShare(QPointer<QObject> context, DocumentsShareInfoObject share);

}  // namespace tw
