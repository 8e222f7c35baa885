#include "backend.h"

#include "backend_helpers.h"
#include "private_files.h"

#include <QRandomGenerator>
#include <QUrl>

namespace standin {

namespace {

QString maskedDestination(const QString& text) {
    if (text.size() <= 4) return QStringLiteral("***");
    return text.left(3) + QString(text.size() - 6 > 0 ? text.size() - 6 : 1, QLatin1Char('*')) + text.right(3);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Registration endpoints (registration mode: caller record with the portal user name)

HttpResponse Backend::verifyCredentials(Call& call) {
    if (!call.request.hasHeader("userPassword")) return refuse(400, QStringLiteral("err.missing_parameter"));
    const QString password = QString::fromUtf8(call.request.header("userPassword"));
    const User* user = userByName(str(call.callerInfo, "userName"));
    const bool valid = user && user->password == password;
    QJsonObject data{{QStringLiteral("flagValid"), valid},
                     {QStringLiteral("textReason"), valid ? QString() : QStringLiteral("err.invalid_credentials")}};
    return ok(QJsonObject{{QStringLiteral("resultData"), data}});
}

HttpResponse Backend::getParams(Call& call) {
    Q_UNUSED(call)
    QJsonObject data{{QStringLiteral("maxRegisterValidDays"), params_.maxRegisterValidDays},
                     {QStringLiteral("maxAppThreads"), params_.maxAppThreads},
                     {QStringLiteral("txtOperRegistration"), params_.txtOperRegistration}};
    return ok(QJsonObject{{QStringLiteral("resultData"), data}});
}

HttpResponse Backend::requestPin(Call& call) {
    const User* user = userByName(str(call.callerInfo, "userName"));
    if (!user) return refuse(404, QStringLiteral("err.user_not_found"));
    const QString method = QString::fromUtf8(call.request.header("metEnvio"));
    if (method != QLatin1String("SMS") && method != QLatin1String("EMAIL"))
        return refuse(400, QStringLiteral("err.invalid_parameter"));
    bool minutesOk = false;
    const int minutes = QString::fromUtf8(call.request.header("validMinuts")).toInt(&minutesOk);
    if (!minutesOk || minutes < 1 || minutes > 1440) return refuse(400, QStringLiteral("err.invalid_parameter"));
    const QString operation = QUrl::fromPercentEncoding(call.request.header("operTexto"));

    QString code = options_.fixedCode;
    if (code.isEmpty())
        code = QStringLiteral("%1").arg(QRandomGenerator::system()->bounded(1000000), 6, 10, QLatin1Char('0'));
    PinCode pin{code, method, now().addSecs(qint64(minutes) * 60)};
    pins_.insert(user->userName.toUpper(), pin);
    lastCode_ = code;
    lastCodeUser_ = user->userName;

    const QString destination =
        method == QLatin1String("SMS") ? maskedDestination(user->phone) : maskedDestination(user->email);
    say(QStringLiteral("CODE %1 for %2 by %3 to %4, valid until %5 (operTexto \"%6\")")
            .arg(code, user->userName, method, destination, formatDate(pin.validUntil), operation));
    QString error;
    if (!options_.codeFile.isEmpty() && !writePrivateFile(options_.codeFile, code.toUtf8() + '\n', &error))
        say(QStringLiteral("warning: the code was not written: ") + error);
    QJsonObject data{{QStringLiteral("pinNum"), QString()},
                     {QStringLiteral("validadData"), formatDate(pin.validUntil)}};
    return ok(QJsonObject{{QStringLiteral("resultData"), data}});
}

HttpResponse Backend::registerApp(Call& call) {
    User* user = userByName(str(call.callerInfo, "userName"));
    const QString password = QString::fromUtf8(call.request.header("userPassword"));
    if (!user || user->password != password) return refuse(401, QStringLiteral("err.invalid_credentials"));
    const QString systemUUID = str(call.callerInfo, "systemUUID").trimmed();
    if (systemUUID.isEmpty()) return refuse(400, QStringLiteral("err.invalid_callerinfo"));
    bool daysOk = false;
    int days = QString::fromUtf8(call.request.header("validDays")).toInt(&daysOk);
    if (!daysOk || days < 1) return refuse(400, QStringLiteral("err.invalid_parameter"));

    const QString key = user->userName.toUpper();
    const auto pin = pins_.constFind(key);
    const QString given = QString::fromUtf8(call.request.header("pinNum")).trimmed();
    if (pin == pins_.constEnd() || given.isEmpty() || pin->code != given)
        return refuse(400, QStringLiteral("err.pin_invalid"));
    if (pin->validUntil < now()) return refuse(400, QStringLiteral("err.pin_expired"));
    pins_.remove(key);

    if (params_.maxRegisterValidDays > 0) days = qMin(days, params_.maxRegisterValidDays);
    // The installation is bound anew: earlier tokens of this installation end.
    for (Token& t : tokens_)
        if (t.systemUUID == systemUUID) t.revoked = true;
    Token token;
    token.token = newToken();
    token.systemUUID = systemUUID;
    token.idUserEntity = user->idUserEntity;
    token.issued = now();
    token.validUntil = options_.tokenTtlSeconds > 0 ? now().addSecs(options_.tokenTtlSeconds) : now().addDays(days);
    tokens_.insert(token.token, token);
    saveState();
    say(QStringLiteral("REGISTERED %1 on installation %2 until %3")
            .arg(user->userName, systemUUID, formatDate(token.validUntil)));

    QJsonObject userData{{QStringLiteral("idUser"), user->idUser},
                         {QStringLiteral("idUserEntity"), double(user->idUserEntity)},
                         {QStringLiteral("txtEmail"), user->email},
                         {QStringLiteral("txtName"), user->name},
                         {QStringLiteral("txtPhone"), user->phone}};
    QJsonObject data{{QStringLiteral("authorizToken"), token.token},
                     {QStringLiteral("authorizValidDate"), formatDate(token.validUntil)},
                     {QStringLiteral("userData"), userData}};
    return ok(QJsonObject{{QStringLiteral("resultData"), data}});
}

}  // namespace standin
