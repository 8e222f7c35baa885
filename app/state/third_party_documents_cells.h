// The documents of other parties: the access requests and the QR scanner.
// One constant per cell; the names, types and initial values are fixed.
#pragma once

#include "state/initial_values.h"

namespace tw::cells {

inline constexpr state::Cell<state::RowList<AccessRequestsObject>> listAccessRequestsThirdPartyDocuments{"listAccessRequestsThirdPartyDocuments", &state::newList<std::shared_ptr<AccessRequestsObject>>};
inline constexpr state::Cell<bool> refreshFlagThirdPartyDocuments{"refreshFlagThirdPartyDocuments", &state::constant<false>};
inline constexpr state::Cell<bool> boolHelpExpandedTileRequestsThirdPartyDocuments{"boolHelpExpandedTileRequestsThirdPartyDocuments", &state::constant<false>};
inline constexpr state::Cell<int> cameraPermissionsCounterThirdPartyDocuments{"cameraPermissionsCounterThirdPartyDocuments", &state::constant<0>};

}  // namespace tw::cells
