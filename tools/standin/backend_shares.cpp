#include "backend.h"

#include "backend_helpers.h"

#include <QJsonDocument>

namespace standin {

namespace {

// A document id given as decimal text (as the application writes it) or as a JSON number.
bool docIdValue(const QJsonValue& v, qint64* id) {
    bool ok = false;
    if (v.isString()) *id = v.toString().trimmed().toLongLong(&ok);
    else if (v.isDouble()) {
        const double d = v.toDouble();
        ok = d == double(qint64(d));
        *id = qint64(d);
    }
    return ok;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Shares

HttpResponse Backend::createDocumentShare(Call& call) {
    QJsonDocument doc;
    QString error;
    if (!jsonHeader(call.request, "docShareInfo", &doc, &error)) return refuse(400, error);
    const QJsonObject info = doc.object();
    qint64 docId = 0;
    const QJsonValue mayValue = info.value(QStringLiteral("flagMayBeShared"));
    if (!doc.isObject() || !docIdValue(info.value(QStringLiteral("docId")), &docId) ||
        !info.value(QStringLiteral("sharedWithPersonNif")).isString() ||
        !(mayValue.isBool() || mayValue.isUndefined() || mayValue.isNull()))
        return refuse(400, QStringLiteral("err.invalid_parameter"));
    const QString nif = str(info, "sharedWithPersonNif").trimmed();
    const QDateTime start = parseBackendDate(str(info, "sharingStartDate"));
    const QDateTime end = parseBackendDate(str(info, "sharingEndDate"));
    if (!start.isValid() || !end.isValid()) return refuse(400, QStringLiteral("err.invalid_parameter"));

    User& user = *call.user;
    Document* d = docById(docId);
    if (!d) return refuse(404, QStringLiteral("err.document_not_found"));
    const QJsonObject view = canSee(*d, user) ? detailsFor(*d, user) : QJsonObject{};
    if (!view.value(QStringLiteral("docFlagPartilhavel")).toBool())
        return refuse(403, QStringLiteral("err.cannot_share_not_permitted"));
    if (!isValidNif(nif)) return refuse(400, QStringLiteral("err.invalid_nif"));
    if (nif == user.nif) return refuse(409, QStringLiteral("err.cannot_share_with_self"));
    for (const Holder& h : d->holders)
        if (h.nif == nif) return refuse(409, QStringLiteral("err.cannot_share_with_holder"));
    const User* recipient = userByNif(nif);
    if (!recipient) return refuse(404, QStringLiteral("err.user_not_found"));
    for (const Share* s : activeSharesBy(*d, user))
        if (s->sharedWithNif == nif) return refuse(409, QStringLiteral("err.document_share_duplicated"));
    if (end <= start || end < now()) return refuse(400, QStringLiteral("err.invalid_dates"));

    Share s;
    s.id = nextShareId_++;
    s.docId = d->id;
    s.sharedBy = user.idUserEntity;
    s.sharedWithNif = nif;
    s.start = str(info, "sharingStartDate");
    s.end = str(info, "sharingEndDate");
    s.mayBeShared = mayValue.toBool(false);
    s.changedAt = formatDate(now());
    shares_.append(s);
    notify(recipient->idUserEntity, QStringLiteral("Partilha de documentos"),
           QStringLiteral("Documento partilhado consigo"),
           QStringLiteral(
               "%1 partilhou consigo o documento %2 n.º %3. Pode aceitá-lo ou rejeitá-lo na gestão de documentos.")
               .arg(user.name, d->tipo, d->num));
    saveState();
    QJsonObject data{
        {QStringLiteral("docId"), QString::number(d->id)},   {QStringLiteral("sharedWithPersonNif"), nif},
        {QStringLiteral("sharedWithNome"), recipient->name}, {QStringLiteral("sharingStartDate"), s.start},
        {QStringLiteral("sharingEndDate"), s.end},           {QStringLiteral("flagMayBeShared"), s.mayBeShared}};
    return ok(QJsonObject{{QStringLiteral("resultData"), data}}, QStringLiteral("msg.document_share_created"));
}

HttpResponse Backend::revokeDocumentShare(Call& call) {
    QJsonDocument doc;
    QString error;
    if (!jsonHeader(call.request, "docShareKey", &doc, &error)) return refuse(400, error);
    const QJsonObject key = doc.object();
    qint64 docId = 0;
    if (!doc.isObject() || !docIdValue(key.value(QStringLiteral("docId")), &docId) ||
        !key.value(QStringLiteral("sharedWithPersonNif")).isString())
        return refuse(400, QStringLiteral("err.invalid_parameter"));
    const QString nif = str(key, "sharedWithPersonNif").trimmed();
    User& user = *call.user;
    if (nif == user.nif) return refuse(409, QStringLiteral("err.cannot_reject_shared_by_self"));
    Share* found = nullptr;
    for (Share& s : shares_)
        if (s.docId == docId && s.sharedBy == user.idUserEntity && s.sharedWithNif == nif && isActive(s)) found = &s;
    if (!found) return refuse(404, QStringLiteral("err.document_share_not_found"));
    found->state = QStringLiteral("REVOKED");
    found->changedAt = formatDate(now());
    const Document* d = docById(docId);
    if (const User* recipient = userByNif(nif))
        notify(recipient->idUserEntity, QStringLiteral("Partilha de documentos"),
               QStringLiteral("Partilha de documento cancelada"),
               QStringLiteral("%1 cancelou a partilha do documento %2 n.º %3.").arg(user.name, d->tipo, d->num));
    saveState();
    return ok(QJsonObject{{QStringLiteral("resultData"), QJsonObject{{QStringLiteral("docId"), QString::number(docId)},
                                                                     {QStringLiteral("sharedWithPersonNif"), nif}}}},
              QStringLiteral("msg.document_share_revoked"));
}

HttpResponse Backend::rejectDocumentShare(Call& call) {
    QJsonDocument doc;
    QString error;
    if (!jsonHeader(call.request, "docShareKey", &doc, &error)) return refuse(400, error);
    qint64 docId = 0;
    if (!doc.isObject() || !docIdValue(doc.object().value(QStringLiteral("docId")), &docId))
        return refuse(400, QStringLiteral("err.invalid_parameter"));
    User& user = *call.user;
    QList<Share*> found;
    for (Share& s : shares_)
        if (s.docId == docId && s.sharedWithNif == user.nif && s.sharedBy != user.idUserEntity && isActive(s))
            found << &s;
    if (found.isEmpty()) return refuse(404, QStringLiteral("err.document_share_not_found"));
    const Document* d = docById(docId);
    for (Share* s : found) {
        s->state = QStringLiteral("REJECTED");
        s->changedAt = formatDate(now());
        notify(s->sharedBy, QStringLiteral("Partilha de documentos"), QStringLiteral("Partilha de documento recusada"),
               QStringLiteral("%1 recusou o documento %2 n.º %3 que partilhou.").arg(user.name, d->tipo, d->num));
    }
    saveState();
    return ok(
        QJsonObject{{QStringLiteral("resultData"), QJsonObject{{QStringLiteral("docId"), QString::number(docId)}}}},
        QStringLiteral("msg.document_share_rejected"));
}

}  // namespace standin
