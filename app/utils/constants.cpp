#include "utils/constants.h"

namespace tw::endpoints {

#define TW_ENDPOINT(name, verb, endpointPath)                                                  \
    const HttpInfo& name() {                                                                   \
        static const HttpInfo info{QStringLiteral(endpointPath), QStringLiteral(verb), false}; \
        return info;                                                                           \
    }

TW_ENDPOINT(listDocsToImport, "GET", "TALVERN_MobAPI/rest/tidewatch/docinfo/listDocsToImport")
TW_ENDPOINT(listDocsToUpdate, "GET", "TALVERN_MobAPI/rest/tidewatch/docinfo/listDocsToUpdate")
TW_ENDPOINT(listDocsMetadata, "GET", "TALVERN_MobAPI/rest/tidewatch/docinfo/listDocsMetadata")
TW_ENDPOINT(getDocContent, "GET", "TALVERN_MobAPI/rest/tidewatch/docinfo/getDocContent?id=")
TW_ENDPOINT(listNotifLatest, "GET", "TALVERN_MobAPI/rest/tidewatch/pedido/listNotifLatest")
TW_ENDPOINT(listPedido, "GET", "TALVERN_MobAPI/rest/tidewatch/pedido/listPedidos")
TW_ENDPOINT(createDocumentsShare, "PUT", "TALVERN_MobAPI/rest/tidewatch/docshare/createDocumentShare")
TW_ENDPOINT(revokeDocumentShare, "PUT", "TALVERN_MobAPI/rest/tidewatch/docshare/revokeDocumentShare")
TW_ENDPOINT(rejectDocumentShare, "PUT", "TALVERN_MobAPI/rest/tidewatch/docshare/rejectDocumentShare")
TW_ENDPOINT(pinRequestPin, "PUT", "TALVERN_MobAPI/rest/acesso/pin/requestPin")
TW_ENDPOINT(appRegister, "PUT", "TALVERN_MobAPI/rest/acesso/app/register/apptidewatch")
TW_ENDPOINT(userVerifyCredentials, "GET", "TALVERN_MobAPI/rest/acesso/user/verifyCredentials")
TW_ENDPOINT(getParams, "GET", "TALVERN_MobAPI/rest/acesso/app/getParams/apptidewatch")

#undef TW_ENDPOINT

}  // namespace tw::endpoints
