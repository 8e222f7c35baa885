// Named places where a write sequence is most fragile, so that a test can stop the program there
// the way a power cut or SIGKILL would, and check what the next start makes of it. The variable
// TIDEWATCH_KILL_AT, read once, names the place and optionally how many passes through it come
// first: "name" or "name:N" (killed on the N-th pass, counting from 1). Unset, nothing happens.
// Only the build the tests use has them (TW_TEST_HOOKS): in the program a user runs, a place is
// an empty inline function and the variable is never read.
#pragma once

#include "tw_test_hooks.h"

#include <QStringView>

namespace tw::kill_point {

#if TW_TEST_HOOKS
void reach(QStringView name);
#else
inline void reach(QStringView) {}
#endif

}  // namespace tw::kill_point
