// The first step of a page's back action, shared by the pages opened from the side menu: say so
// on the console and lower the navigation layer the page was opened at.
#pragma once

#include "state/store.h"

namespace tw {

// layer: the page's navigation layer (read when the page was built, or at the back action).
void lowerLayerOnBack(state::Store& store, int layer);

}  // namespace tw
