#pragma once

#include "model/list_envelope.h"
#include "model/document_details_model.h"

namespace tw {

// The answer of the metadata list and of the update list.
using CountDocumentsDetailsModel = RecordCount;
using DocumentsDetailsObject = ListEnvelope<DocumentDetailsModel>;

}  // namespace tw
