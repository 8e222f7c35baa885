#pragma once

#include <QCoro/QCoroTask>

namespace tw {

// Starts a coroutine that nobody awaits. Its errors are caught and printed, never thrown on; a
// refusal of the keyring that reaches it is also told in the window (failure_notice.h).
void detached(QCoro::Task<> task);

}  // namespace tw
