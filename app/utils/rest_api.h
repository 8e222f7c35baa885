#pragma once

#include "utils/http_info.h"
#include "utils/login_details.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <chrono>
#include <optional>
#include <utility>

namespace tw {

// Request headers in the order they are sent.
using Headers = QList<std::pair<QString, QString>>;

// The answer of the backend, whatever its status.
struct RestResponse {
    int statusCode = 0;
    QList<std::pair<QByteArray, QByteArray>> headers;
    QByteArray body;
    QUrl url;

    // A response header by name, without regard to case; nothing when missing.
    std::optional<QString> header(QStringView name) const;
    // "statusmessage", or the empty text when missing.
    QString statusMessage() const;
    bool isSuccess() const { return statusCode >= 200 && statusCode <= 399; }
};

// The one client of the backend. Every request carries "callerinfo" and "Authorization" and has
// an empty body; all data travel in headers.
class RestAPI {
public:
    // Gives the response, whatever its status; redirects are never followed. Nothing after a
    // time-out (which aborts the request) or a transport failure. Throws NoInternetConnection
    // when offline, and AppException for a missing login detail, a header value that holds a
    // line break or NUL, or a base URL that is not https; nothing is sent then. Throws
    // AppException as well for an answer that cannot be read whole (longer than 16 MB, or a
    // body that does not decompress). With a context (the caller's screen), an answer asking
    // for the renewal of the authorisation opens the authorisation-expired sheet over it.
    QCoro::Task<std::optional<RestResponse>> httpCall(Headers headers, HttpInfo info, LoginDetails loginDetails,
                                                      QPointer<QObject> context = nullptr);

    // How long a request may take (60 seconds); tests shorten it.
    static void setResponseTimeout(std::chrono::milliseconds timeout);
    static std::chrono::milliseconds responseTimeout();

    // The fixed timestampMillis of registration mode.
    static constexpr QLatin1StringView kRegistrationTimestamp{"123456"};

private:
    static void _checkIfAuthTokenIsValid(const RestResponse& response, QObject* context);
};

}  // namespace tw
