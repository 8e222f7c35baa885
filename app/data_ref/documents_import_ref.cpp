#include "data_ref/documents_import_ref.h"

#include "data_ref/backend_call.h"
#include "utils/app_error.h"
#include "utils/console.h"
#include "utils/constants.h"
#include "utils/secure_storage.h"

namespace tw {

QCoro::Task<DocumentsImportObject> getDocumentsImportData(QPointer<QObject> context, QStringList localDocNums) {
    console::printLine(QStringLiteral("CALL SERVIÇO getDocumentsImportData"));
    co_return co_await requestDocsToImport(context, std::move(localDocNums), QStringLiteral("D"));
}

QCoro::Task<DocumentsImportObject> requestDocsToImport(QPointer<QObject> context, QStringList localDocNums,
                                                       QString docSelector) {
    const Headers headers{{QStringLiteral("docNumListLocal"), backend::jsonTexts(localDocNums)},
                          {QStringLiteral("docSelector"), docSelector}};
    // Without login details the call fails for the missing caller record, before sending.
    LoginDetails login;
    try {
        login = co_await SecureStorage().getLoginDetails();
    } catch (const std::exception& error) {
        console::printLine(QString::fromUtf8(error.what()));
    }
    const RestResponse response = co_await backend::call(headers, endpoints::listDocsToImport(), login, context);
    if (!response.isSuccess()) throw AppException(backend::refusedWithStatus(response));
    co_return backend::decode<DocumentsImportObject>(response);
}

QCoro::Task<Rows> fetchBdDocumentsImport() {
    console::printLine(QStringLiteral("--------- fetchBdDocuments Import"));
    const QStringList columns{QStringLiteral("docNum")};
    co_return co_await fetchUserDocuments(columns);
}

QCoro::Task<Rows> fetchUserDocuments(QStringList columns) {
    const std::optional<QString> idUserEntity =
        co_await SecureStorage().getValueByKey(QString(SecureStorage::kIdUserEntity));
    const auto database = co_await DbHelper().db();
    const QVariantList user{idUserEntity ? QVariant(*idUserEntity) : QVariant()};
    co_return co_await database->query(QStringLiteral("tb_documentDetails"), columns,
                                       QStringLiteral("idUserEntity = ?"), user);
}

}  // namespace tw
