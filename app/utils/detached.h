#pragma once

#include <QCoro/QCoroTask>

namespace tw {

// Starts a coroutine that nobody awaits. Its errors are caught and printed, never thrown on.
void detached(QCoro::Task<> task);

}  // namespace tw
