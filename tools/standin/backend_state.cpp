#include "backend.h"

#include "backend_helpers.h"
#include "private_files.h"

#include <QFile>
#include <QJsonDocument>

namespace standin {

// ---------------------------------------------------------------------------------------------
// Persistence of the changing state

bool Backend::saveState() const {
    if (options_.stateFile.isEmpty()) return true;
    QJsonObject root;
    QJsonArray tokens;
    for (const Token& t : tokens_)
        tokens.append(QJsonObject{{QStringLiteral("token"), t.token},
                                  {QStringLiteral("systemUUID"), t.systemUUID},
                                  {QStringLiteral("idUserEntity"), double(t.idUserEntity)},
                                  {QStringLiteral("issued"), t.issued.toString(Qt::ISODate)},
                                  {QStringLiteral("validUntil"), t.validUntil.toString(Qt::ISODate)},
                                  {QStringLiteral("revoked"), t.revoked}});
    root[QStringLiteral("tokens")] = tokens;
    QJsonArray shares;
    for (const Share& s : shares_)
        shares.append(QJsonObject{{QStringLiteral("id"), double(s.id)},
                                  {QStringLiteral("docIdDownload"), double(s.docId)},
                                  {QStringLiteral("sharedBy"), double(s.sharedBy)},
                                  {QStringLiteral("sharedWithNif"), s.sharedWithNif},
                                  {QStringLiteral("sharingStartDate"), s.start},
                                  {QStringLiteral("sharingEndDate"), s.end},
                                  {QStringLiteral("flagMayBeShared"), s.mayBeShared},
                                  {QStringLiteral("state"), s.state},
                                  {QStringLiteral("changedAt"), s.changedAt}});
    root[QStringLiteral("shares")] = shares;
    QJsonArray notifications;
    for (const Notification& n : notifications_) {
        if (!n.dynamic) continue;
        notifications.append(QJsonObject{{QStringLiteral("notifId"), double(n.id)},
                                         {QStringLiteral("idUserEntity"), double(n.idUserEntity)},
                                         {QStringLiteral("notifData"), n.data},
                                         {QStringLiteral("notifTitulo"), n.titulo},
                                         {QStringLiteral("notifTexto"), n.texto},
                                         {QStringLiteral("notifTpDesc"), n.tpDesc}});
    }
    root[QStringLiteral("notifications")] = notifications;
    QJsonArray versions;
    for (const Document& d : docs_)
        if (d.version > 1)
            versions.append(QJsonObject{{QStringLiteral("docNum"), d.num},
                                        {QStringLiteral("docDataUltimaAtual"), d.dataUltimaAtual},
                                        {QStringLiteral("version"), d.version}});
    root[QStringLiteral("versions")] = versions;
    root[QStringLiteral("nextNotifId")] = double(nextNotifId_);
    root[QStringLiteral("nextShareId")] = double(nextShareId_);
    QString error;
    if (!writePrivateFile(options_.stateFile, QJsonDocument(root).toJson(QJsonDocument::Indented), &error)) {
        // The state in memory goes on; only a restart would lose it.
        say(QStringLiteral("warning: the state was not saved: ") + error);
        return false;
    }
    return true;
}

bool Backend::loadState(QString* error) {
    QFile file(options_.stateFile);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot read %1: %2").arg(options_.stateFile, file.errorString());
        return false;
    }
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll());
    if (!doc.isObject()) {
        *error = options_.stateFile + QStringLiteral(": not a JSON object");
        return false;
    }
    const QJsonObject root = doc.object();
    for (const QJsonValue& v : root.value(QStringLiteral("tokens")).toArray()) {
        const QJsonObject o = v.toObject();
        Token t;
        t.token = str(o, "token");
        t.systemUUID = str(o, "systemUUID");
        t.idUserEntity = o.value(QStringLiteral("idUserEntity")).toInteger();
        t.issued = QDateTime::fromString(str(o, "issued"), Qt::ISODate);
        t.validUntil = QDateTime::fromString(str(o, "validUntil"), Qt::ISODate);
        t.revoked = o.value(QStringLiteral("revoked")).toBool();
        if (!t.token.isEmpty()) tokens_.insert(t.token, t);
    }
    if (root.contains(QStringLiteral("shares"))) {
        shares_.clear();
        for (const QJsonValue& v : root.value(QStringLiteral("shares")).toArray()) {
            const QJsonObject o = v.toObject();
            Share s;
            s.id = o.value(QStringLiteral("id")).toInteger();
            s.docId = o.value(QStringLiteral("docIdDownload")).toInteger();
            s.sharedBy = o.value(QStringLiteral("sharedBy")).toInteger();
            s.sharedWithNif = str(o, "sharedWithNif");
            s.start = str(o, "sharingStartDate");
            s.end = str(o, "sharingEndDate");
            s.mayBeShared = o.value(QStringLiteral("flagMayBeShared")).toBool();
            s.state = str(o, "state", QStringLiteral("ACTIVE"));
            s.changedAt = str(o, "changedAt");
            if (docById(s.docId)) shares_.append(s);
        }
    }
    for (const QJsonValue& v : root.value(QStringLiteral("notifications")).toArray()) {
        const QJsonObject o = v.toObject();
        Notification n;
        n.id = o.value(QStringLiteral("notifId")).toInteger();
        n.idUserEntity = o.value(QStringLiteral("idUserEntity")).toInteger();
        n.data = str(o, "notifData");
        n.titulo = str(o, "notifTitulo");
        n.texto = str(o, "notifTexto");
        n.tpDesc = str(o, "notifTpDesc");
        n.dynamic = true;
        notifications_.append(n);
    }
    for (const QJsonValue& v : root.value(QStringLiteral("versions")).toArray()) {
        const QJsonObject o = v.toObject();
        if (Document* d = docByNum(str(o, "docNum"))) {
            d->dataUltimaAtual = str(o, "docDataUltimaAtual", d->dataUltimaAtual);
            d->version = o.value(QStringLiteral("version")).toInt(d->version);
        }
    }
    nextNotifId_ = qMax<qint64>(nextNotifId_, root.value(QStringLiteral("nextNotifId")).toInteger());
    nextShareId_ = qMax<qint64>(nextShareId_, root.value(QStringLiteral("nextShareId")).toInteger());
    return true;
}

}  // namespace standin
