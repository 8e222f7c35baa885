#include "data_ref/documents_update_ref.h"

#include "data_ref/asked_documents.h"
#include "data_ref/backend_call.h"
#include "data_ref/documents_import_ref.h"
#include "utils/app_error.h"
#include "utils/console.h"
#include "utils/constants.h"

namespace tw {

QCoro::Task<DocumentsDetailsObject> getDocumentsUpdateData(QPointer<QObject> context,
                                                           QList<DocumentsInfoCompactObject> documents) {
    console::printLine(QStringLiteral("CALL SERVIÇO getDocumentsUpdate"));
    QVariantList compact;
    for (const DocumentsInfoCompactObject& document : documents) compact.append(QVariant::fromValue(document.toJson()));
    const QString docInfoCompact = QString::fromUtf8(json::write(QVariant(compact)));
    console::printLine(docInfoCompact);
    const Headers headers{{QStringLiteral("docInfoCompact"), docInfoCompact}};
    const RestResponse response = co_await backend::call(headers, endpoints::listDocsToUpdate(), context);
    if (!response.isSuccess()) throw AppException(backend::refusedWithStatus(response));
    DocumentsDetailsObject answer = backend::decode<DocumentsDetailsObject>(response);
    QStringList asked;
    for (const DocumentsInfoCompactObject& document : documents) asked << document.docNum;
    keepAskedDocuments(answer, asked);
    co_return answer;
}

QCoro::Task<Rows> fetchBdDocumentsUpdate() {
    console::printLine(QStringLiteral("--------- fetchBdDocuments Update"));
    // Only the signed-in user's documents: another user's numbers are none of this user's business.
    const QStringList columns{QStringLiteral("docNum"), QStringLiteral("docDataUltimaAtual")};
    co_return co_await fetchUserDocuments(columns);
}

}  // namespace tw
