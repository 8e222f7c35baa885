#pragma once

#include "model/list_envelope.h"
#include "model/request_details_model.h"

namespace tw {

// The answer of the user's requests list.
using CountRequestDetailsModel = RecordCount;
using RequestDetailsObject = ListEnvelope<RequestDetailsModel>;

}  // namespace tw
