#pragma once

#include "utils/json_text.h"
#include "utils/login_details.h"
#include "utils/rest_api.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QStringList>

// The steps every backend operation shares.
namespace tw::backend {

// Form B of a refusal, and the start of form A.
inline constexpr QLatin1StringView kRefused{"Ver qual o erro e proceder mediante do mesmo"};

// Reads the login details, calls the endpoint and gives its answer; NoResponseError when there
// is none.
QCoro::Task<RestResponse> call(Headers headers, HttpInfo info, QPointer<QObject> context);
// The same with login details already read.
QCoro::Task<RestResponse> call(Headers headers, HttpInfo info, LoginDetails login, QPointer<QObject> context);

// "Ver qual o erro e proceder mediante do mesmo : " and the "statusmessage" (form A).
QString refusedWithStatus(const RestResponse& response);

// Decodes a successful answer's body into a record.
template <class Record>
Record decode(const RestResponse& response) {
    return Record::fromJson(json::parseObject(response.body));
}

// Texts as a compact JSON array of strings.
QString jsonTexts(const QStringList& texts);

}  // namespace tw::backend
