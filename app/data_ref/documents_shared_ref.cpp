#include "data_ref/documents_shared_ref.h"

#include "data_ref/documents_import_ref.h"
#include "utils/console.h"

namespace tw {

QCoro::Task<DocumentsImportObject> getDocumentsSharedData(QPointer<QObject> context, QStringList localDocNums) {
    console::printLine(QStringLiteral("CALL SERVIÇO getDocumentsSharedData"));
    co_return co_await requestDocsToImport(context, std::move(localDocNums), QStringLiteral("P"));
}

}  // namespace tw
