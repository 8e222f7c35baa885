#include "utils/rest_api.h"

#include "utils/app_error.h"
#include "utils/authorisation_expired.h"
#include "utils/console.h"
#include "utils/deployment_settings.h"
#include "utils/json_text.h"
#include "utils/validators.h"

#include <QCoreApplication>
#include <QCoro/QCoroFuture>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPromise>
#include <QSslConfiguration>
#include <QThread>
#include <QThreadStorage>
#include <QTime>
#include <QTimer>

#include <algorithm>
#include <atomic>

namespace tw {

namespace {
std::atomic<qint64> timeoutMs{60000};

// No answer of the backend comes near this; a longer one is cut off rather than held in memory.
constexpr qint64 kMaxBodyBytes = 16 * 1024 * 1024;
// What Qt may read from the connection ahead of the reading below. Without a bound its own buffer
// takes whatever arrives while this thread is busy, cap or no cap: a long answer could sit there whole.
constexpr qint64 kReadAheadBytes = 1024 * 1024;

const QString kRenewalCode = QStringLiteral("err.existing_appuuid_needs_renewal");

// The caller record and the token of the call's mode.
std::pair<CallerInfoObject, QString> callerAndToken(const LoginDetails& login) {
    const auto missing = [](const char* what) {
        return AppException(QStringLiteral("The login details lack %1").arg(QLatin1StringView(what)));
    };
    if (login.isRegister == u"true" || login.isRecPin == u"true") {
        if (!login.username) throw missing("the user name");
        if (!login.systemUUID) throw missing("the installation UUID");
        return {{QStringLiteral("0"), login.username->toUpper(), QStringLiteral("en"), QStringLiteral("apptidewatch"),
                 QString(RestAPI::kRegistrationTimestamp), *login.systemUUID},
                QString()};
    }
    if (!login.callerInfo) throw missing("the caller record");
    const CallerInfoObject& stored = *login.callerInfo;
    CallerInfoObject caller{stored.idUserEntity,
                            stored.userName.toUpper(),
                            QStringLiteral("en"),
                            QStringLiteral("apptidewatch"),
                            QString::number(QTime::currentTime().msec()),
                            stored.systemUUID};
    if (!login.authorizToken) throw missing("the authorisation token");
    return {caller, *login.authorizToken};
}

Headers requestHeaders(const CallerInfoObject& caller, const QString& token, const Headers& own) {
    Headers headers{{QStringLiteral("callerinfo"), QString::fromUtf8(json::write(caller.toJson()))},
                    {QStringLiteral("Authorization"), token}};
    for (const auto& [name, value] : own) {
        auto same =
            std::find_if(headers.begin(), headers.end(), [&](const auto& entry) { return entry.first == name; });
        if (same != headers.end()) same->second = value;
        else headers.append({name, value});
    }
    // A line break would start a header of its own; refuse it rather than send a forged request.
    for (const auto& [name, value] : headers) {
        if (value.contains(u'\r') || value.contains(u'\n') || value.contains(QChar(0)))
            throw AppException(QStringLiteral("The header \"%1\" holds a line break or NUL").arg(name));
    }
    return headers;
}

// What the reply handler hands to the waiting call; settled once, by the answer or the time-out.
struct Answer {
    std::optional<RestResponse> response;
    QString error;       // a transport failure: no response
    QString unreadable;  // an answer that arrived but cannot be read whole: a failed answer
    QByteArray body;     // what was read so far; dropped once it passes kMaxBodyBytes
    bool tooLarge = false;
    QPromise<bool> arrivedInTime;

    void settle(bool inTime) {
        if (arrivedInTime.future().isFinished()) return;
        arrivedInTime.addResult(inTime);
        arrivedInTime.finish();
    }
};

RestResponse responseOf(QNetworkReply* reply, QByteArray body) {
    RestResponse response;
    response.statusCode = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    response.headers = reply->rawHeaderPairs();
    response.body = std::move(body);
    response.url = reply->url();
    return response;
}

// Stops an answer that passes the cap. Neither the declared length nor Qt's progress reports can
// be relied on alone: a body may come without a length, compressed, or faster than the progress
// reports are sent, so the bytes are counted as they are read.
void stopWhenTooLarge(Answer& answer, QNetworkReply* reply) {
    answer.tooLarge = true;
    answer.body.clear();
    reply->abort();
}

// A worker thread makes one request at a time, so it keeps its client for the next ones and makes
// the TLS set-up (with an extra CA, the system's 150 certificates go into it) and the client's own
// thread once per hundred documents of a pass rather than for each. The client is replaced when idle after a
// hundred requests: its TLS layer keeps a record of every connection (the server's certificate
// with it) for as long as it lives. Deleted as the thread ends.
class WorkerClient {
public:
    ~WorkerClient() { delete manager_; }
    QNetworkAccessManager* forNextRequest() {
        const QList<QNetworkReply*> replies =
            manager_ ? manager_->findChildren<QNetworkReply*>() : QList<QNetworkReply*>();
        const bool idle =
            std::none_of(replies.begin(), replies.end(), [](QNetworkReply* reply) { return reply->isRunning(); });
        if (!manager_ || (idle && requests_ >= kRequestsPerClient)) {
            delete manager_;
            manager_ = new QNetworkAccessManager();
            requests_ = 0;
        }
        ++requests_;
        return manager_;
    }

private:
    static constexpr int kRequestsPerClient = 100;
    QNetworkAccessManager* manager_ = nullptr;
    int requests_ = 0;
};

QNetworkAccessManager* workerClient() {
    static QThreadStorage<WorkerClient*> clients;
    if (!clients.hasLocalData()) clients.setLocalData(new WorkerClient());
    return clients.localData()->forNextRequest();
}

// Reads what the reply holds straight onto the end of the body, at most one byte past the cap:
// no copy in between, and no growing when the declared length was reserved.
void readOnto(QByteArray& body, QNetworkReply* reply) {
    const qsizetype room = std::min<qint64>(reply->bytesAvailable(), kMaxBodyBytes + 1 - body.size());
    if (room <= 0) return;
    const qsizetype end = body.size();
    body.resize(end + room);
    const qint64 read = reply->read(body.data() + end, room);
    body.resize(end + std::max<qint64>(read, 0));
}
}  // namespace

std::optional<QString> RestResponse::header(QStringView name) const {
    for (const auto& [key, value] : headers)
        if (QString::fromLatin1(key).compare(name, Qt::CaseInsensitive) == 0) return QString::fromUtf8(value);
    return std::nullopt;
}

QString RestResponse::statusMessage() const { return header(u"statusmessage").value_or(QString()); }

void RestAPI::setResponseTimeout(std::chrono::milliseconds timeout) { timeoutMs = timeout.count(); }

std::chrono::milliseconds RestAPI::responseTimeout() { return std::chrono::milliseconds(timeoutMs.load()); }

QCoro::Task<std::optional<RestResponse>> RestAPI::httpCall(Headers headers, HttpInfo info, LoginDetails loginDetails,
                                                           QPointer<QObject> context) {
    if (!co_await Validators::checkInternetConnection()) throw NoInternetConnection();
    if (const auto refusal = baseUrlRefusal(deploymentSettings().baseUrl)) throw AppException(*refusal);
    const auto [caller, token] = callerAndToken(loginDetails);
    const Headers allHeaders = requestHeaders(caller, token, headers);

    QByteArray verb;
    for (const char* known : {"GET", "POST", "PUT"})
        if (Validators::equalsIgnoreCase(info.method, QString::fromLatin1(known))) verb = known;
    if (verb.isEmpty()) co_return std::nullopt;

    QString failedAnswer;
    try {
        QNetworkRequest request(QUrl(deploymentSettings().baseUrl + info.path));
        // A redirect would carry the secret headers to another address: a 3xx is the answer.
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
        for (const auto& [name, value] : allHeaders) {
            QByteArray bytes = value.toUtf8();
            if (bytes.isNull()) bytes = QByteArray("");  // a null value would drop the header
            request.setRawHeader(name.toUtf8(), bytes);
        }
        // Each request has a connection of its own, closed when the request ends: the server is
        // told so, HTTP/2 (one connection for many requests) is not offered, and no cookie or TLS
        // session passes from one request to the next.
        request.setRawHeader("Connection", "close");
        request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
        request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
        request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
        QSslConfiguration tls = request.sslConfiguration();
        tls.setSslOption(QSsl::SslOptionDisableSessionSharing, true);
        request.setSslConfiguration(tls);
        // The UI thread's requests run side by side, which one client would hold to six at a
        // time: each has a client of its own.
        const bool ownClient = QThread::currentThread() == QCoreApplication::instance()->thread();
        QNetworkAccessManager* manager = ownClient ? new QNetworkAccessManager() : workerClient();
        QNetworkReply* reply =
            verb == "GET" ? manager->get(request) : manager->sendCustomRequest(request, verb, QByteArray());
        reply->setReadBufferSize(kReadAheadBytes);
        auto answer = std::make_shared<Answer>();
        answer->arrivedInTime.start();
        QFuture<bool> arrivedInTime = answer->arrivedInTime.future();
        QTimer::singleShot(responseTimeout(), reply, [answer, reply] {
            answer->settle(false);
            reply->abort();
        });
        QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [answer, reply] {
            const QVariant declared = reply->header(QNetworkRequest::ContentLengthHeader);
            if (declared.isValid() && declared.toLongLong() > kMaxBodyBytes) stopWhenTooLarge(*answer, reply);
            // Room for the whole body at once; a declared length is a hint only, never a limit.
            else if (declared.isValid() && declared.toLongLong() > 0) answer->body.reserve(declared.toLongLong());
        });
        QObject::connect(reply, &QNetworkReply::readyRead, reply, [answer, reply] {
            if (answer->tooLarge) return;
            readOnto(answer->body, reply);
            if (answer->body.size() > kMaxBodyBytes) stopWhenTooLarge(*answer, reply);
        });
        QObject::connect(reply, &QNetworkReply::finished, manager, [reply, manager, ownClient, answer, context] {
            reply->deleteLater();
            if (ownClient) manager->deleteLater();
            if (answer->arrivedInTime.future().isFinished()) return;  // timed out: aborted, nothing to report
            const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
            // Codes below 200 are failures of the connection itself (refused, reset, TLS, cut
            // short); from 200 on they restate a refusal's status, or say that a body which
            // arrived cannot be read (it does not decompress, for instance).
            const QNetworkReply::NetworkError error = reply->error();
            if (!answer->tooLarge && ((error != QNetworkReply::NoError && error < 200) || !status.isValid())) {
                answer->error = reply->errorString();
                answer->settle(true);
                return;
            }
            // An aborted reply is closed: what was read before stays the body.
            if (reply->isOpen() && !answer->tooLarge) readOnto(answer->body, reply);
            if (answer->body.size() > kMaxBodyBytes) {
                answer->tooLarge = true;
                answer->body.clear();
            }
            answer->response = responseOf(reply, std::move(answer->body));
            const QString statusMessage = answer->response->header(u"statusmessage").value_or(QStringLiteral("null"));
            console::printLine(QStringLiteral("------------LOGGER REST_API: -> ") + reply->url().path() +
                               QStringLiteral(" + ") + QString::number(answer->response->statusCode) +
                               QStringLiteral(" + ") + statusMessage);
            _checkIfAuthTokenIsValid(*answer->response, context);
            if (answer->tooLarge)
                answer->unreadable = QStringLiteral("The answer is longer than %1 bytes").arg(kMaxBodyBytes);
            else if (error != QNetworkReply::NoError && answer->response->statusCode < 400)
                answer->unreadable = QStringLiteral("The answer cannot be read: ") + reply->errorString();
            answer->settle(true);
        });
        if (!co_await arrivedInTime) {
            console::printLine(QStringLiteral("TIMEOUT 60 SEGUNDOS"));
            console::printLine(QStringLiteral("Got error: TimeoutException after %1 ms: Future not completed")
                                   .arg(responseTimeout().count()));
            co_return std::nullopt;
        }
        if (answer->response && answer->unreadable.isEmpty()) co_return answer->response;
        if (answer->unreadable.isEmpty()) {
            console::printLine(QStringLiteral("Got error: ") + answer->error);
            co_return std::nullopt;
        }
        failedAnswer = answer->unreadable;
    } catch (const std::exception& error) {
        console::printLine(QStringLiteral("Rest API error: ") + QString::fromUtf8(error.what()));
        co_return std::nullopt;
    }
    // An answer that arrived but cannot be read whole is a failure of the call, never a success
    // with a short or empty body.
    console::printLine(QStringLiteral("Rest API error: ") + failedAnswer);
    throw AppException(failedAnswer);
}

void RestAPI::_checkIfAuthTokenIsValid(const RestResponse& response, QObject* context) {
    if (!context) return;
    if (response.header(u"statusmessage") != kRenewalCode) return;
    console::printLine(QStringLiteral("O AUTHTOKEN NAO E VALIDO"));
    presentAuthorisationExpired(context);
}

}  // namespace tw
