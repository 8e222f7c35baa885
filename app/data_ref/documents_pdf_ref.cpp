#include "data_ref/documents_pdf_ref.h"

#include "data_ref/backend_call.h"
#include "utils/app_error.h"
#include "utils/console.h"
#include "utils/constants.h"

namespace tw {

QCoro::Task<QByteArray> getDocumentsPdfData(QString docIdDownload, LoginDetails loginDetails) {
    console::printLine(QStringLiteral("CALL SERVIÇO getDocumentsPdfData"));
    const HttpInfo& content = endpoints::getDocContent();
    // The id becomes part of the query: only a value that stays inside it is accepted.
    const QString id = QString::fromLatin1(QUrl::toPercentEncoding(docIdDownload));
    const HttpInfo info{content.path + id, content.method, false};
    const RestResponse response = co_await backend::call(Headers(), info, std::move(loginDetails), nullptr);
    if (!response.isSuccess())
        throw AppException(QStringLiteral("Execao para o DocIdDownload ") + docIdDownload +
                           QStringLiteral(" com a mensagem : ") + response.statusMessage());
    co_return response.body;
}

}  // namespace tw
