#pragma once

#include "utils/http_info.h"

// The backend's endpoints, made once and kept for the process.
namespace tw::endpoints {

const HttpInfo& listDocsToImport();
const HttpInfo& listDocsToUpdate();
const HttpInfo& listDocsMetadata();
// The document's download id is appended to this path.
const HttpInfo& getDocContent();
const HttpInfo& listNotifLatest();
const HttpInfo& listPedido();
const HttpInfo& createDocumentsShare();
const HttpInfo& revokeDocumentShare();
const HttpInfo& rejectDocumentShare();
const HttpInfo& pinRequestPin();
const HttpInfo& appRegister();
const HttpInfo& userVerifyCredentials();
const HttpInfo& getParams();

}  // namespace tw::endpoints
