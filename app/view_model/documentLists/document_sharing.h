// What the options sheet hands to the sharing sheets for its one document.
#pragma once

#include "model/general_documents_object.h"
#include "state/store.h"

#include <QCoro/QCoroTask>

namespace tw::documents {

// The document to share, the panels of recent and other users, no recipient ticked, and the
// share state [0, 1].
// False when the recent users could not be read (the panels then start empty).
QCoro::Task<bool> prepareShare(state::Store& ref, std::shared_ptr<GeneralDocumentsObject> document);

// The persons the document is shared with (as stored), none ticked, the document to revoke and
// the state [1, 1]. False when the stored shares could not be read; nothing is written then.
QCoro::Task<bool> prepareCancelShare(state::Store& ref, std::shared_ptr<GeneralDocumentsObject> document);

}  // namespace tw::documents
