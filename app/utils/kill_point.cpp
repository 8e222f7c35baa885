#include "utils/kill_point.h"

#include "utils/hook_target.h"

#include <csignal>

namespace tw::kill_point {

void reach(QStringView name) {
    static HookTarget target("TIDEWATCH_KILL_AT");
    if (target.reached(name)) std::raise(SIGKILL);
}

}  // namespace tw::kill_point
