#pragma once

#include "model/document_import_model.h"
#include "model/list_envelope.h"

namespace tw {

// The answer of the lists of documents to import and shared with the user.
using CountDocumentsImportModel = RecordCount;
using DocumentsImportObject = ListEnvelope<DocumentImportModel>;

}  // namespace tw
