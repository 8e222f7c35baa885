#pragma once

#include "model/document_share_key_object.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>

namespace tw {

// Rejects a document another user shared with this one; true when the backend accepts.
QCoro::Task<bool> rejectDocumentShare(QPointer<QObject> context, DocumentShareKeyObject key);

}  // namespace tw
