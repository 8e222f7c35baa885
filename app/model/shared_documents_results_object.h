#pragma once

#include "model/nif_shared_with_object.h"

#include <QList>
#include <QString>

#include <memory>

namespace tw {

// The outcome of sharing or revoking one document, per recipient.
struct SharedDocumentsResultsObject {
    QString docNum;
    QList<std::shared_ptr<NifSharedWithObject>> nifResults;
};

}  // namespace tw
