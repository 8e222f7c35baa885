#pragma once

#include "model/document_details_model.h"
#include "model/list_envelope.h"

namespace tw {

// The answer of the metadata list and of the update list.
using CountDocumentsDetailsModel = RecordCount;
using DocumentsDetailsObject = ListEnvelope<DocumentDetailsModel>;

}  // namespace tw
