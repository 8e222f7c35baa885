// The sync pass as its triggers run it (the PIN login and the hub's "Synchronize" button): the
// overlay and the input block before the pass, then its success or failure end.
#pragma once

#include "state/store.h"
#include "utils/sync_numbers_docs_and_requests.h"

#include <QCoro/QCoroTask>
#include <QWidget>

namespace tw {

// The overlay and snack bars of the pass, shown over context's window.
SyncPassScreen syncPassScreen(QWidget* context, state::Store& ref);

// Runs the pass once and answers when it has ended, without waiting for the reloads of its
// success end (the input block stays until they are done). Does nothing while input is blocked.
QCoro::Task<> runSyncPass(QWidget* context, state::Store& ref);

}  // namespace tw
