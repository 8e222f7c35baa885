// The cells that the shell and every feature share: the nine global cells and the six of the bottom-navigation shell.
// One constant per cell; the names, types and initial values are fixed.
#pragma once

#include "state/initial_values.h"

namespace tw::cells {

inline constexpr state::Cell<int> appLayer{"appLayer", &state::constant<0>};
inline constexpr state::Cell<QString> navbarTitle{"navbarTitle", &state::loginText};
inline constexpr state::Cell<QString> oldNavbarTitle{"oldNavbarTitle", &state::emptyText};
inline constexpr state::Cell<bool> isBottNavHidden{"isBottNavHidden", &state::constant<false>};
inline constexpr state::Cell<bool> isAbsorbingSync{"isAbsorbingSync", &state::constant<false>};
inline constexpr state::Cell<std::shared_ptr<GeneralDocumentsObject>> genericRefObject{"genericRefObject", &state::defaultGeneralDocumentsObject};
inline constexpr state::Cell<std::shared_ptr<GeneralDocumentsObject>> chosenShipDoc{"chosenShipDoc", &state::defaultGeneralDocumentsObject};
inline constexpr state::Cell<QString> chosenShipPlate{"chosenShipPlate", &state::emptyText};
inline constexpr state::Cell<double> sliderValue{"sliderValue", &state::constant<1.0>};
inline constexpr state::Cell<int> appLayerShipDocuments{"appLayerShipDocuments", &state::constant<0>};
inline constexpr state::Cell<int> appLayerCrewDocuments{"appLayerCrewDocuments", &state::constant<0>};
inline constexpr state::Cell<int> appLayerMaritimeDocuments{"appLayerMaritimeDocuments", &state::constant<0>};
inline constexpr state::Cell<int> appLayerOtherDocuments{"appLayerOtherDocuments", &state::constant<0>};
inline constexpr state::Cell<int> appLayerOngoingOrderDocuments{"appLayerOngoingOrderDocuments", &state::constant<0>};
inline constexpr state::Cell<bool> isSecondBottNavHidden{"isSecondBottNavHidden", &state::constant<true>};

}  // namespace tw::cells
