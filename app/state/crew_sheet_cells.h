// The crew sheet's own bookkeeping, kept apart from the cells its screens share.
#pragma once

#include "state/initial_values.h"

namespace tw::cells {

// Counts the crew sheet's closings: a load started for one opening drops its result once the
// sheet it was meant for has closed.
inline constexpr state::Cell<int> crewSheetClosings{"crewSheetClosings", &state::constant<0>};

}  // namespace tw::cells
