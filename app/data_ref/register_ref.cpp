#include "data_ref/register_ref.h"

#include "data_ref/app_parameters_ref.h"
#include "data_ref/backend_call.h"
#include "utils/app_error.h"
#include "utils/console.h"
#include "utils/constants.h"
#include "utils/secure_storage.h"

#include <QUrl>

namespace tw {

namespace {
QCoro::Task<QString> requiredSecret(QLatin1StringView key) {
    const std::optional<QString> value = co_await SecureStorage().getValueByKey(QString(key));
    if (!value) throw AppException(QStringLiteral("Nothing is stored under \"%1\"").arg(QString(key)));
    co_return *value;
}
}  // namespace

QCoro::Task<RequestPinDetailsObject> getPinRequest(QPointer<QObject> context, QString sendMethod) {
    console::printLine(QStringLiteral("CALL SERVIÇO getPinRequest"));
    QString operationText = QStringLiteral("QUAYNET");
    try {
        operationText = (co_await fetchAppParametersBd()).txtOperRegistration;
    } catch (const std::exception&) {
        console::printLine(QStringLiteral("Error on getAppParametersBD"));
    }
    // Encoded as a URI component: letters, digits and - _ . ! ~ * ' ( ) stay as they are.
    const QString encoded = QString::fromLatin1(QUrl::toPercentEncoding(operationText, "!~*'()"));
    const Headers headers{{QStringLiteral("metEnvio"), sendMethod},
                          {QStringLiteral("operTexto"), encoded},
                          {QStringLiteral("validMinuts"), QStringLiteral("15")}};
    const RestResponse response = co_await backend::call(headers, endpoints::pinRequestPin(), context);
    if (!response.isSuccess()) throw AppException(QString(backend::kRefused));
    co_return backend::decode<RequestPinDetailsObject>(response);
}

QCoro::Task<RegisterDetailsObject> appRegister(QPointer<QObject> context) {
    const AppParametersObject parameters = co_await fetchAppParametersBd();
    console::printLine(QStringLiteral("CALL SERVIÇO appRegister"));
    const QString password = co_await requiredSecret(SecureStorage::kUserPassword);
    const QString code = co_await requiredSecret(SecureStorage::kPinNum);
    const int validDays = parameters.maxRegisterValidDays == 0 ? 90 : parameters.maxRegisterValidDays;
    const Headers headers{{QStringLiteral("userPassword"), password},
                          {QStringLiteral("pinNum"), code},
                          {QStringLiteral("validDays"), QString::number(validDays)}};
    const RestResponse response = co_await backend::call(headers, endpoints::appRegister(), context);
    if (!response.isSuccess()) {
        const QString status = response.statusMessage();
        if (status == u"err.pin_invalid" || status == u"err.pin_expired") throw AppException(status);
        throw AppException(QString(backend::kRefused));
    }
    co_return backend::decode<RegisterDetailsObject>(response);
}

QCoro::Task<RegisterVerifyCredentialsObject> userVerifyCredentials(QPointer<QObject> context) {
    console::printLine(QStringLiteral("CALL SERVIÇO userVerifyCredentials"));
    const QString password = co_await requiredSecret(SecureStorage::kUserPassword);
    const Headers headers{{QStringLiteral("userPassword"), password}};
    const RestResponse response = co_await backend::call(headers, endpoints::userVerifyCredentials(), context);
    if (!response.isSuccess()) throw AppException(QString(backend::kRefused));
    co_return backend::decode<RegisterVerifyCredentialsObject>(response);
}

}  // namespace tw
