#include "data_ref/list_docs_metadata_ref.h"

#include "data_ref/asked_documents.h"
#include "data_ref/backend_call.h"
#include "utils/app_error.h"
#include "utils/console.h"
#include "utils/constants.h"
#include "utils/in_background.h"

#include <QCoro/QCoroFuture>

namespace tw {

QCoro::Task<DocumentsDetailsObject> getListDocsMetadataRef(QPointer<QObject> context, QStringList docNums) {
    console::printLine(QStringLiteral("CALL SERVIÇO getListDocsMetadata"));
    const Headers headers{{QStringLiteral("docNumListGet"), backend::jsonTexts(docNums)}};
    const RestResponse response = co_await backend::call(headers, endpoints::listDocsMetadata(), context);
    if (!response.isSuccess()) throw AppException(backend::refusedWithStatus(response));
    // Thousands of records take longer to decode than the window may wait between two repaints.
    QFuture<DocumentsDetailsObject> decoding = inBackground(
        *QThreadPool::globalInstance(), [response] { return backend::decode<DocumentsDetailsObject>(response); });
    DocumentsDetailsObject answer = co_await decoding;
    keepAskedDownloadableDocuments(answer, docNums);
    co_return answer;
}

}  // namespace tw
