// Named places where a write sequence is most fragile, so that a test can stop the program there
// the way a power cut or SIGKILL would, and check what the next start makes of it. The variable
// TIDEWATCH_KILL_AT, read once, names the place and optionally how many passes through it come
// first: "name" or "name:N" (killed on the N-th pass, counting from 1). Unset, nothing happens.
#pragma once

#include <QStringView>

namespace tw::kill_point {

void reach(QStringView name);

}  // namespace tw::kill_point
