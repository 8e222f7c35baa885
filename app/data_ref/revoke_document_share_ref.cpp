#include "data_ref/revoke_document_share_ref.h"

#include "data_ref/backend_call.h"
#include "utils/app_error.h"
#include "utils/console.h"
#include "utils/constants.h"

namespace tw {

QCoro::Task<QString> putRevokeDocumentShare(QPointer<QObject> context, DocumentShareKeyObject key) {
    console::printLine(QStringLiteral("CALL SERVIÇO revokeDocumentShare"));
    // The id travels as a quoted string; the sharer's id is not sent.
    const json::Object shareKey{{QStringLiteral("docId"), QString::number(key.docId)},
                                {QStringLiteral("sharedWithPersonNif"), key.sharedWithPersonNif}};
    const Headers headers{{QStringLiteral("docShareKey"), QString::fromUtf8(json::write(shareKey))}};
    const RestResponse response = co_await backend::call(headers, endpoints::revokeDocumentShare(), context);
    if (!response.isSuccess()) throw AppException(response.statusMessage());
    co_return response.statusMessage();
}

}  // namespace tw
