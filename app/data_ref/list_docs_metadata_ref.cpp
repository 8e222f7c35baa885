#include "data_ref/list_docs_metadata_ref.h"

#include "data_ref/asked_documents.h"
#include "data_ref/backend_call.h"
#include "utils/app_error.h"
#include "utils/console.h"
#include "utils/constants.h"

namespace tw {

QCoro::Task<DocumentsDetailsObject> getListDocsMetadataRef(QPointer<QObject> context, QStringList docNums) {
    console::printLine(QStringLiteral("CALL SERVIÇO getListDocsMetadata"));
    const Headers headers{{QStringLiteral("docNumListGet"), backend::jsonTexts(docNums)}};
    const RestResponse response = co_await backend::call(headers, endpoints::listDocsMetadata(), context);
    if (!response.isSuccess()) throw AppException(backend::refusedWithStatus(response));
    DocumentsDetailsObject answer = backend::decode<DocumentsDetailsObject>(response);
    keepAskedDownloadableDocuments(answer, docNums);
    co_return answer;
}

}  // namespace tw
