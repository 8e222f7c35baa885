#include "utils/fault_point.h"

#include "utils/hook_target.h"

namespace tw::fault_point {

bool fails(QStringView name) {
    static HookTarget target("TIDEWATCH_FAIL_AT");
    return target.reached(name);
}

}  // namespace tw::fault_point
