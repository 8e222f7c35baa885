#include "standin_client.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QJsonDocument>
#include <QNetworkProxy>
#include <QSslSocket>
#include <QTimer>
#include <QUuid>

namespace standin_test {

QJsonObject Reply::json() const { return QJsonDocument::fromJson(body).object(); }

bool Reply::isJsonObject() const { return QJsonDocument::fromJson(body).isObject(); }

int Reply::totalRecs() const {
    return json().value(QStringLiteral("recordCount")).toObject().value(QStringLiteral("totalRecs")).toInt(-1);
}

int Reply::listedRecs() const {
    return json().value(QStringLiteral("recordCount")).toObject().value(QStringLiteral("listedRecs")).toInt(-1);
}

RawExchange rawExchange(const tw::test::StandinServer& server, const QByteArray& request) {
    RawExchange out;
    QSslSocket socket;
    socket.setSslConfiguration(server.sslConfiguration());
    socket.connectToHostEncrypted(QStringLiteral("127.0.0.1"), server.port());
    if (!socket.waitForEncrypted(10000)) {
        out.answer = "no TLS: " + socket.errorString().toUtf8();
        return out;
    }
    socket.write(request);
    while (socket.state() == QAbstractSocket::ConnectedState && socket.waitForReadyRead(10000))
        out.answer += socket.readAll();
    out.answer += socket.readAll();
    out.closed = socket.state() != QAbstractSocket::ConnectedState;
    return out;
}

Client::Client(const tw::test::StandinServer& server) : server_(server) { manager_.setProxy(QNetworkProxy::NoProxy); }

Reply Client::send(const QByteArray& method, const QString& path, const Headers& headers, int timeoutMs) {
    QNetworkRequest request = server_.request(path);
    for (const auto& h : headers) request.setRawHeader(h.first, h.second);
    QElapsedTimer clock;
    clock.start();
    QNetworkReply* reply = manager_.sendCustomRequest(request, method, QByteArray());
    Reply out;
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, &loop, [&] {
        out.timedOut = true;
        loop.quit();
    });
    timer.start(timeoutMs);
    if (!reply->isFinished()) loop.exec();
    out.elapsedMs = clock.elapsed();
    if (out.timedOut && !reply->isFinished()) {
        reply->abort();
        reply->deleteLater();
        return out;
    }
    out.timedOut = false;
    out.error = reply->error();
    out.errorText = reply->errorString();
    out.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    out.statusMessage = reply->rawHeader("statusmessage");
    out.contentType = reply->rawHeader("Content-Type");
    const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
    out.contentLength = length.isValid() ? length.toLongLong() : -1;
    out.body = reply->readAll();
    // An HTTP refusal is still an answer; a cut or dropped connection is not.
    out.answered =
        out.status != 0 && (out.error == QNetworkReply::NoError || out.error >= QNetworkReply::ContentAccessDenied);
    reply->deleteLater();
    return out;
}

QByteArray Client::callerInfo(const QString& idUserEntity, const QString& userName, const QString& systemUUID,
                              const QString& timestampMillis) {
    // The application's compact form, members in this order.
    QByteArray out = "{";
    auto add = [&](const char* key, const QString& value, bool last = false) {
        out += '"' + QByteArray(key) +
               "\":" + QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact).mid(1).chopped(1);
        if (!last) out += ',';
    };
    add("idUserEntity", idUserEntity);
    add("userName", userName.toUpper());
    add("language", QStringLiteral("en"));
    add("systemId", QStringLiteral("apptidewatch"));
    add("timestampMillis", timestampMillis);
    add("systemUUID", systemUUID, true);
    return out + '}';
}

Headers Client::registrationHeaders(const QString& portalUser, const QString& systemUUID) {
    return {{"callerinfo", callerInfo(QStringLiteral("0"), portalUser, systemUUID, QStringLiteral("123456"))},
            {"Authorization", ""}};
}

Headers Client::signedInHeaders(const Account& account) {
    return {{"callerinfo", callerInfo(account.idUserEntity, account.idUser, account.systemUUID)},
            {"Authorization", account.token.toUtf8()}};
}

QString Client::newUuid() { return QUuid::createUuid().toString(QUuid::WithoutBraces); }

QByteArray Client::jsonList(const QStringList& values) {
    return QJsonDocument(QJsonArray::fromStringList(values)).toJson(QJsonDocument::Compact);
}

Reply Client::verifyCredentials(const QString& portalUser, const QString& password, const QString& systemUUID) {
    Headers h = registrationHeaders(portalUser, systemUUID);
    h.append({"userPassword", password.toUtf8()});
    return send("GET", kVerify, h);
}

Reply Client::requestPin(const QString& portalUser, const QString& systemUUID, const QByteArray& method,
                         const QByteArray& minutes) {
    Headers h = registrationHeaders(portalUser, systemUUID);
    h.append({"metEnvio", method});
    h.append({"operTexto", QUrl::toPercentEncoding(QStringLiteral("Registo da aplicação Keelbook"))});
    h.append({"validMinuts", minutes});
    return send("PUT", kPin, h);
}

Reply Client::registerApp(const QString& portalUser, const QString& password, const QString& systemUUID,
                          const QString& code, const QByteArray& days) {
    Headers h = registrationHeaders(portalUser, systemUUID);
    h.append({"userPassword", password.toUtf8()});
    h.append({"pinNum", code.toUtf8()});
    h.append({"validDays", days});
    return send("PUT", kRegister, h);
}

bool Client::signIn(const SeedUser& user, Account* account, const QString& systemUUID) {
    account->userName = QString::fromLatin1(user.userName);
    account->password = QString::fromUtf8(user.password);
    account->systemUUID = systemUUID.isEmpty() ? newUuid() : systemUUID;
    account->nif = QString::fromLatin1(user.nif);
    const Reply pin = requestPin(account->userName, account->systemUUID);
    if (pin.status != 200) return false;
    const Reply reg = registerApp(account->userName, account->password, account->systemUUID, server_.lastCode());
    if (reg.status != 200) return false;
    const QJsonObject data = reg.resultObject();
    account->token = data.value(QStringLiteral("authorizToken")).toString();
    const QJsonObject userData = data.value(QStringLiteral("userData")).toObject();
    account->idUser = userData.value(QStringLiteral("idUser")).toString();
    account->idUserEntity = QString::number(userData.value(QStringLiteral("idUserEntity")).toInteger());
    return !account->token.isEmpty();
}

Reply Client::call(const Account& account, const QByteArray& method, const QString& path, const Headers& extra,
                   int timeoutMs) {
    Headers h = signedInHeaders(account);
    h += extra;
    return send(method, path, h, timeoutMs);
}

Reply Client::importList(const Account& account, const QStringList& local, const QByteArray& selector) {
    return call(account, "GET", kImport, {{"docNumListLocal", jsonList(local)}, {"docSelector", selector}});
}

Reply Client::metadata(const Account& account, const QStringList& numbers) {
    return call(account, "GET", kMetadata, {{"docNumListGet", jsonList(numbers)}});
}

Reply Client::share(const Account& account, const QString& docId, const QString& nif, bool mayBeShared) {
    const QByteArray info =
        "{\"docId\":\"" + docId.toUtf8() + "\",\"sharedWithPersonNif\":\"" + nif.toUtf8() +
        "\",\"sharingStartDate\":\"" +
        QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toUtf8() +
        "\",\"sharingEndDate\":\"2029-01-01 00:00:00\",\"flagMayBeShared\":" + (mayBeShared ? "true" : "false") + "}";
    return call(account, "PUT", kShare, {{"docShareInfo", info}});
}

Reply Client::revoke(const Account& account, const QString& docId, const QString& nif) {
    return call(
        account, "PUT", kRevoke,
        {{"docShareKey", "{\"docId\":\"" + docId.toUtf8() + "\",\"sharedWithPersonNif\":\"" + nif.toUtf8() + "\"}"}});
}

Reply Client::reject(const Account& account, const QString& docId) {
    return call(account, "PUT", kReject, {{"docShareKey", "{\"docId\":\"" + docId.toUtf8() + "\"}"}});
}

}  // namespace standin_test
