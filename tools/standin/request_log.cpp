#include "request_log.h"

#include "private_files.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>

namespace standin {

bool RequestLog::open(const QString& path, QString* error) {
    file_.setFileName(path);
    return openPrivateFile(&file_, error);
}

void RequestLog::clear() {
    if (!file_.isOpen()) return;
    file_.resize(0);
    file_.seek(0);
}

bool RequestLog::isSecretHeader(QByteArrayView name) {
    return name.compare("Authorization", Qt::CaseInsensitive) == 0 ||
           name.compare("userPassword", Qt::CaseInsensitive) == 0 || name.compare("pinNum", Qt::CaseInsensitive) == 0;
}

QString RequestLog::masked(QByteArrayView name, const QByteArray& value) {
    if (isSecretHeader(name)) return value.isEmpty() ? QString() : QStringLiteral("***");
    return QString::fromUtf8(value);
}

void RequestLog::write(const HttpRequest& request, const QString& endpoint, const HttpResponse& response,
                       const QJsonObject& fault) {
    if (!file_.isOpen()) return;
    QJsonObject line;
    line[QStringLiteral("seq")] = double(++seq_);
    line[QStringLiteral("time")] = QDateTime::currentDateTime().toString(Qt::ISODateWithMs);
    line[QStringLiteral("peer")] = request.peer.toString();
    line[QStringLiteral("peerPort")] = request.peerPort;
    line[QStringLiteral("method")] = QString::fromLatin1(request.method);
    line[QStringLiteral("path")] = request.path;
    line[QStringLiteral("query")] = request.query;
    line[QStringLiteral("endpoint")] = endpoint;
    QJsonArray headers;
    for (const auto& h : request.headers)
        headers.append(QJsonArray{QString::fromLatin1(h.first), masked(h.first, h.second)});
    line[QStringLiteral("headers")] = headers;
    line[QStringLiteral("bodySize")] = double(request.body.size());
    line[QStringLiteral("status")] = response.status;
    QString statusMessage;
    for (const auto& h : response.headers)
        if (h.first.compare("statusmessage", Qt::CaseInsensitive) == 0) statusMessage = QString::fromUtf8(h.second);
    line[QStringLiteral("statusmessage")] = statusMessage;
    if (!fault.isEmpty()) line[QStringLiteral("fault")] = fault;
    file_.write(QJsonDocument(line).toJson(QJsonDocument::Compact));
    file_.write("\n");
    file_.flush();
}

}  // namespace standin
