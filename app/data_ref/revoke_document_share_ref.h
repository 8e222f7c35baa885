#pragma once

#include "model/document_share_key_object.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>

namespace tw {

// Revokes a share; gives the "statusmessage" ("" when missing). A refusal throws that same text.
QCoro::Task<QString> putRevokeDocumentShare(QPointer<QObject> context, DocumentShareKeyObject key);

}  // namespace tw
