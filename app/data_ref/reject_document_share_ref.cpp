#include "data_ref/reject_document_share_ref.h"

#include "data_ref/backend_call.h"
#include "utils/app_error.h"
#include "utils/console.h"
#include "utils/constants.h"

namespace tw {

QCoro::Task<bool> rejectDocumentShare(QPointer<QObject> context, DocumentShareKeyObject key) {
    console::printLine(QStringLiteral("CALL SERVIÇO rejectDocumentShare"));
    const json::Object shareKey{{QStringLiteral("docId"), QString::number(key.docId)}};
    const Headers headers{{QStringLiteral("docShareKey"), QString::fromUtf8(json::write(shareKey))}};
    const RestResponse response = co_await backend::call(headers, endpoints::rejectDocumentShare(), context);
    if (!response.isSuccess()) throw AppException(backend::refusedWithStatus(response));
    co_return true;
}

}  // namespace tw
