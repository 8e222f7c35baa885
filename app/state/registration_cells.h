// Registration and login.
// One constant per cell; the names, types and initial values are fixed.
#pragma once

#include "state/initial_values.h"

namespace tw::cells {

inline constexpr state::Cell<int> indexRegister{"indexRegister", &state::constant<0>};
inline constexpr state::Cell<bool> switchEmailRegister{"switchEmailRegister", &state::constant<true>};
inline constexpr state::Cell<bool> switchSmsRegister{"switchSmsRegister", &state::constant<false>};
inline constexpr state::Cell<QString> sendMethod{"sendMethod", &state::emailText};
inline constexpr state::Cell<bool> isLoadingButton{"isLoadingButton", &state::constant<false>};
inline constexpr state::Cell<bool> isPasswordVisibleExample{"isPasswordVisibleExample", &state::constant<false>};
inline constexpr state::Cell<bool> refreshFlagLogin{"refreshFlagLogin", &state::constant<false>};
inline constexpr state::Cell<int> confirmPinScreenIndex{"confirmPinScreenIndex", &state::constant<0>};

}  // namespace tw::cells
