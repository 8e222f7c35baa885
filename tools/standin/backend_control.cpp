#include "backend.h"

#include "backend_helpers.h"

#include <QJsonDocument>

namespace standin {

// ---------------------------------------------------------------------------------------------
// Control route (loopback only)

HttpResponse Backend::handleControl(const HttpRequest& request) {
    if (!request.peer.isLoopback()) return refuse(403, QStringLiteral("err.control_loopback_only"));
    const QString what = request.path.mid(QStringLiteral("/__control/").size());
    ControlCall call{request, {}, {}};
    if (!request.body.trimmed().isEmpty()) {
        QJsonParseError e;
        const QJsonDocument doc = QJsonDocument::fromJson(request.body, &e);
        if (e.error != QJsonParseError::NoError) return refuse(400, QStringLiteral("err.invalid_json"));
        call.body = doc.object();
        call.bodyArray = doc.array();
        if (doc.isObject()) call.bodyArray.append(call.body);
    }
    QByteArrayList allowed;
    for (const ControlRoute& route : controlRoutes()) {
        if (route.name != what) continue;
        if (route.methods.contains(request.method)) return (this->*route.handler)(call);
        allowed += route.methods;
    }
    if (allowed.isEmpty()) return refuse(404, QStringLiteral("err.not_found"));
    HttpResponse r = refuse(405, QStringLiteral("err.method_not_allowed"));
    r.setHeader("Allow", allowed.join(", "));
    return r;
}

const QList<Backend::ControlRoute>& Backend::controlRoutes() {
    static const QByteArrayList read = {"GET", "POST"};
    static const QList<ControlRoute> routes = {
        {QStringLiteral("health"), read, &Backend::controlHealth},
        {QStringLiteral("faults"), {"GET"}, &Backend::controlListFaults},
        {QStringLiteral("faults"), {"DELETE"}, &Backend::controlClearFaults},
        {QStringLiteral("faults"), {"POST"}, &Backend::controlAddFaults},
        {QStringLiteral("faults"), {"PUT"}, &Backend::controlReplaceFaults},
        {QStringLiteral("expireTokens"), read, &Backend::controlExpireTokens},
        {QStringLiteral("advanceClock"), read, &Backend::controlAdvanceClock},
        {QStringLiteral("bumpVersion"), read, &Backend::controlBumpVersion},
        {QStringLiteral("addNotification"), read, &Backend::controlAddNotification},
        {QStringLiteral("reset"), read, &Backend::controlReset},
        {QStringLiteral("clearLog"), read, &Backend::controlClearLog},
        {QStringLiteral("lastCode"), read, &Backend::controlLastCode},
        {QStringLiteral("state"), read, &Backend::controlState},
    };
    return routes;
}

// A change that the state file should keep: said so when it could not.
HttpResponse Backend::answerSaved(const QJsonObject& body) const {
    if (!saveState()) return refuse(500, QStringLiteral("err.state_not_saved"));
    return ok(body);
}

HttpResponse Backend::controlHealth(const ControlCall&) {
    QJsonArray users;
    for (const User& u : users_) users.append(u.userName);
    return ok({{QStringLiteral("ok"), true},
               {QStringLiteral("baseUrl"), baseUrl_},
               {QStringLiteral("documents"), double(docs_.size())},
               {QStringLiteral("users"), users},
               {QStringLiteral("now"), formatDate(now())}});
}

HttpResponse Backend::controlListFaults(const ControlCall&) {
    QJsonArray all;
    for (const Fault& f : faults_->all()) all.append(f.toJson());
    return ok({{QStringLiteral("faults"), all}});
}

HttpResponse Backend::controlClearFaults(const ControlCall& call) {
    const QString endpoint = call.request.queryItem(QStringLiteral("endpoint"));
    if (endpoint.isEmpty()) faults_->clear();
    else faults_->clear(endpoint);
    return ok({{QStringLiteral("faults"), QJsonArray{}}});
}

HttpResponse Backend::controlAddFaults(const ControlCall& call) { return setFaults(call, false); }

HttpResponse Backend::controlReplaceFaults(const ControlCall& call) { return setFaults(call, true); }

HttpResponse Backend::setFaults(const ControlCall& call, bool replace) {
    // All or nothing: one invalid fault leaves the set as it was.
    QList<Fault> given;
    for (const QJsonValue& v : call.bodyArray) {
        Fault f;
        QString error;
        if (!Fault::fromJson(v.toObject(), &f, &error))
            return refuse(400, QStringLiteral("err.invalid_fault: ") + error);
        given.append(f);
    }
    if (replace) faults_->clear();
    for (const Fault& f : given) faults_->add(f);
    return controlListFaults(call);
}

HttpResponse Backend::controlExpireTokens(const ControlCall& call) {
    const QString userName = str(call.body, "user");
    const User* user = userName.isEmpty() ? nullptr : userByName(userName);
    if (!userName.isEmpty() && !user) return refuse(404, QStringLiteral("err.user_not_found"));
    int count = 0;
    for (Token& t : tokens_) {
        if (user && t.idUserEntity != user->idUserEntity) continue;
        if (t.revoked || t.validUntil < now()) continue;
        t.validUntil = now().addSecs(-1);
        ++count;
    }
    return answerSaved({{QStringLiteral("expired"), count}});
}

HttpResponse Backend::controlAdvanceClock(const ControlCall& call) {
    clockOffset_ += call.body.value(QStringLiteral("seconds")).toInteger();
    return ok({{QStringLiteral("now"), formatDate(now())}, {QStringLiteral("offsetSeconds"), double(clockOffset_)}});
}

HttpResponse Backend::controlBumpVersion(const ControlCall& call) {
    const QJsonObject& body = call.body;
    Document* d = docByNum(str(body, "docNum"));
    if (!d && body.contains(QStringLiteral("docIdDownload")))
        d = docById(body.value(QStringLiteral("docIdDownload")).toInteger());
    if (!d) return refuse(404, QStringLiteral("err.document_not_found"));
    const QString date = str(body, "date", formatDate(now()));
    if (!parseBackendDate(date).isValid()) return refuse(400, QStringLiteral("err.invalid_parameter"));
    d->dataUltimaAtual = date;
    ++d->version;
    if (body.contains(QStringLiteral("docDataFinalValidade"))) d->dataFim = str(body, "docDataFinalValidade");
    return answerSaved({{QStringLiteral("docNum"), d->num},
                        {QStringLiteral("docDataUltimaAtual"), d->dataUltimaAtual},
                        {QStringLiteral("version"), d->version}});
}

HttpResponse Backend::controlAddNotification(const ControlCall& call) {
    const QJsonObject& body = call.body;
    const User* user = userByName(str(body, "user"));
    if (!user) return refuse(404, QStringLiteral("err.user_not_found"));
    notify(user->idUserEntity, str(body, "notifTpDesc", QStringLiteral("Informação")),
           str(body, "notifTitulo", QStringLiteral("Aviso")), str(body, "notifTexto"));
    if (body.contains(QStringLiteral("notifData"))) notifications_.last().data = str(body, "notifData");
    return answerSaved({{QStringLiteral("notifId"), double(notifications_.last().id)}});
}

HttpResponse Backend::controlReset(const ControlCall& call) {
    // Back to the seed data; registrations survive only with {"keepTokens": true}.
    const QHash<QString, Token> tokens = tokens_;
    QString error;
    if (!seed(&error)) return refuse(500, QStringLiteral("err.reset_failed: ") + error);
    if (call.body.value(QStringLiteral("keepTokens")).toBool()) tokens_ = tokens;
    clockOffset_ = 0;
    lastCode_.clear();
    lastCodeUser_.clear();
    return answerSaved({{QStringLiteral("ok"), true}});
}

HttpResponse Backend::controlClearLog(const ControlCall&) {
    if (log_) log_->clear();
    return ok({{QStringLiteral("ok"), true}});
}

HttpResponse Backend::controlLastCode(const ControlCall&) {
    return ok({{QStringLiteral("code"), lastCode_}, {QStringLiteral("user"), lastCodeUser_}});
}

HttpResponse Backend::controlState(const ControlCall&) {
    QJsonArray tokens;
    for (const Token& t : tokens_) {
        const User* u = userById(t.idUserEntity);
        tokens.append(QJsonObject{{QStringLiteral("user"), u ? u->userName : QString()},
                                  {QStringLiteral("systemUUID"), t.systemUUID},
                                  {QStringLiteral("tokenTail"), t.token.right(6)},
                                  {QStringLiteral("issued"), formatDate(t.issued)},
                                  {QStringLiteral("validUntil"), formatDate(t.validUntil)},
                                  {QStringLiteral("revoked"), t.revoked},
                                  {QStringLiteral("valid"), !t.revoked && t.validUntil >= now()}});
    }
    QJsonArray shares;
    for (const Share& s : shares_) {
        const User* by = userById(s.sharedBy);
        const Document* d = docById(s.docId);
        shares.append(QJsonObject{{QStringLiteral("docIdDownload"), double(s.docId)},
                                  {QStringLiteral("docNum"), d ? d->num : QString()},
                                  {QStringLiteral("sharedBy"), by ? by->userName : QString()},
                                  {QStringLiteral("sharedWithNif"), s.sharedWithNif},
                                  {QStringLiteral("flagMayBeShared"), s.mayBeShared},
                                  {QStringLiteral("sharingEndDate"), s.end},
                                  {QStringLiteral("state"), s.state},
                                  {QStringLiteral("active"), isActive(s)}});
    }
    QJsonArray pins;
    for (auto it = pins_.cbegin(); it != pins_.cend(); ++it)
        pins.append(QJsonObject{{QStringLiteral("user"), it.key()},
                                {QStringLiteral("method"), it->method},
                                {QStringLiteral("validUntil"), formatDate(it->validUntil)}});
    return ok({{QStringLiteral("now"), formatDate(now())},
               {QStringLiteral("offsetSeconds"), double(clockOffset_)},
               {QStringLiteral("tokens"), tokens},
               {QStringLiteral("shares"), shares},
               {QStringLiteral("pins"), pins},
               {QStringLiteral("notifications"), double(notifications_.size())},
               {QStringLiteral("documents"), double(docs_.size())}});
}

}  // namespace standin
