// The update of the documents ticked in a browsing list (screen kinds 2, 3, 4, 6), started by the
// Update button of the bar of selected documents: after a pause, the backend says which of them
// have a newer version, and those go through the import pipeline in mode "update".
#pragma once

#include "state/store.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <chrono>

namespace tw {

// Runs the whole update once and answers when it has ended; input is blocked meanwhile. The pause
// is 5 seconds; tests shorten it.
QCoro::Task<> updateCheckedDocuments(QWidget* context, state::Store& ref, int kind,
                                     std::chrono::milliseconds pause = std::chrono::milliseconds(5000));

}  // namespace tw
