// Settings and help.
// One constant per cell; the names, types and initial values are fixed.
#pragma once

#include "state/initial_values.h"

namespace tw::cells {

inline constexpr state::Cell<bool> isPortugueseLanguage{"isPortugueseLanguage", &state::constant<true>};
inline constexpr state::Cell<bool> isEnglishLanguage{"isEnglishLanguage", &state::constant<false>};
inline constexpr state::Cell<double> sliderTempValue{"sliderTempValue", &state::constant<1.0>};
inline constexpr state::Cell<bool> refreshFlagExpiredFilesDeletion{"refreshFlagExpiredFilesDeletion", &state::constant<false>};
inline constexpr state::Cell<bool> switchWifi{"switchWifi", &state::constant<true>};
inline constexpr state::Cell<bool> switchEmail{"switchEmail", &state::constant<true>};
inline constexpr state::Cell<bool> boolHelpExpandedTileColors{"boolHelpExpandedTileColors", &state::constant<false>};
inline constexpr state::Cell<bool> boolHelpExpandedTileIcons{"boolHelpExpandedTileIcons", &state::constant<true>};

}  // namespace tw::cells
