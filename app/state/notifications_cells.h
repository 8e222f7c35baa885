// Notifications.
// One constant per cell; the names, types and initial values are fixed.
#pragma once

#include "state/initial_values.h"

namespace tw::cells {

inline constexpr state::Cell<state::RowList<GeneralNotificationsObject>> listNotifications{"listNotifications", &state::newList<std::shared_ptr<GeneralNotificationsObject>>};
inline constexpr state::Cell<bool> refreshFlagNotifications{"refreshFlagNotifications", &state::constant<false>};
inline constexpr state::Cell<std::shared_ptr<GeneralNotificationsObject>> genericRefNotif{"genericRefNotif", &state::defaultGeneralNotificationsObject};

}  // namespace tw::cells
