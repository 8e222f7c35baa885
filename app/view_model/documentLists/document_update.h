// The update of one document from its options sheet: after a pause, asks the backend whether it
// holds a newer version; if so fetches the PDF, then stores the new metadata, holders, shares
// and file together, and reloads the document lists that may show the document.
#pragma once

#include "model/general_documents_object.h"
#include "state/store.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>

#include <chrono>

namespace tw::documents {

enum class UpdateOutcome { AlreadyLatest, Updated, Failed };

struct UpdateRun {
    QPointer<QObject> context;  // the caller's screen, for the authorisation-expired sheet
    std::chrono::milliseconds pause{5000};
};

// Runs the whole update of document; every failure is written to the console and answered as
// Failed. A failed PDF fetch leaves the stored row, its holders, shares and file untouched.
QCoro::Task<UpdateOutcome> updateDocument(UpdateRun run, state::Store& ref,
                                          std::shared_ptr<GeneralDocumentsObject> document);

// Reloads the four document lists after a change of stored documents, in the order holder,
// crew member, ship, own, and puts the reloaded record of the shown document into
// genericRefObject (and chosenShipDoc). A failure of the own documents' reload is thrown. Stops,
// touching ref no more, once ref is gone.
QCoro::Task<> reloadDocumentLists(state::Store& ref);

}  // namespace tw::documents
