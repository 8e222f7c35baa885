#include "data_ref/create_documents_share_ref.h"

#include "data_ref/backend_call.h"
#include "utils/app_error.h"
#include "utils/console.h"
#include "utils/constants.h"

namespace tw {

QCoro::Task<QString> putCreateDocumentShare(QPointer<QObject> context, DocumentsShareInfoObject share) {
    console::printLine(QStringLiteral("CALL SERVIÇO putCreateDocumentShare"));
    const Headers headers{{QStringLiteral("docShareInfo"), QString::fromUtf8(json::write(share.toJson()))}};
    const RestResponse response = co_await backend::call(headers, endpoints::createDocumentsShare(), context);
    if (!response.isSuccess()) throw AppException(response.statusMessage());
    co_return response.statusMessage();
}

}  // namespace tw
