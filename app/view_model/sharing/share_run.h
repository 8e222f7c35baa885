// The share and revoke runs that a confirmed PIN starts: one backend call per document and
// recipient, strictly one after another, a result line per recipient and a results record per
// document in listOfSharedDocumentsResults, and the local shares, shared flags and recent
// recipients brought up to date.
#pragma once

#include "state/store.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>

#include <functional>

namespace tw::sharing {

// 1 when every call was made, 0 when one found no internet connection: that call runs
// onNoInternet, and it and every pair after it are not sent and get the red no-connection line,
// so that the results tell which shares were made. context is the screen, for the
// authorisation-expired sheet. A run whose store goes away stops and answers 0.
struct RunContext {
    QPointer<QObject> context;
    std::function<void()> onNoInternet;
};

// The documents of listOfDocumentsToBeShared with each distinct NIF of listOfNifsToShareWith;
// every document gets a results record.
QCoro::Task<int> shareDocuments(RunContext run, state::Store& ref);

// The shares of listOfDocumentsToBeRevoked with the persons ticked in the cancel sheet that
// shareRevokeStateArray names; a document none of whose shares was ticked gets no record.
QCoro::Task<int> revokeDocumentShares(RunContext run, state::Store& ref);

}  // namespace tw::sharing
