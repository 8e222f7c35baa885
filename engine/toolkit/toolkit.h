// The toolkit every screen is built with (namespace tw::ui):
//   accessibility.h     alerts and dialogs as assistive technology sees them
//   app_host.h          the host of an interface: root stack, popups, snack bar, loader, back action
//   navigator.h         page stacks, named routes with a 200 ms fade, back handlers
//   popup.h             bottom sheets and dialogs over the whole host
//   snack_bar.h         success / failure / partial / nothing-to-do snack bars
//   loader_overlay.h    the input-blocking overlay of long operations
//   restartable_root.h  the root that rebuilds everything from scratch
//   scale.h             sizes scaled from the design size 360 x 690
#pragma once

#include "toolkit/accessibility.h"
#include "toolkit/app_host.h"
#include "toolkit/loader_overlay.h"
#include "toolkit/navigator.h"
#include "toolkit/popup.h"
#include "toolkit/restartable_root.h"
#include "toolkit/scale.h"
#include "toolkit/snack_bar.h"
