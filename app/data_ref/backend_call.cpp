#include "data_ref/backend_call.h"

#include "utils/app_error.h"
#include "utils/secure_storage.h"

namespace tw::backend {

QCoro::Task<RestResponse> call(Headers headers, HttpInfo info, QPointer<QObject> context) {
    LoginDetails login = co_await SecureStorage().getLoginDetails();
    co_return co_await call(std::move(headers), std::move(info), std::move(login), context);
}

QCoro::Task<RestResponse> call(Headers headers, HttpInfo info, LoginDetails login, QPointer<QObject> context) {
    std::optional<RestResponse> response =
        co_await RestAPI().httpCall(std::move(headers), std::move(info), std::move(login), context);
    if (!response) throw NoResponseError();
    co_return std::move(*response);
}

QString refusedWithStatus(const RestResponse& response) {
    return QString(kRefused) + QStringLiteral(" : ") + response.statusMessage();
}

QString jsonTexts(const QStringList& texts) { return QString::fromUtf8(json::write(QVariant(texts))); }

}  // namespace tw::backend
