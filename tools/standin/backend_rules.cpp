#include "backend.h"

#include "pdf_maker.h"

#include <QJsonArray>

namespace standin {

// ---------------------------------------------------------------------------------------------
// Rules

bool Backend::hasDirectAccess(const Document& doc, const User& user) const {
    if (doc.access.contains(user.idUserEntity)) return true;
    for (const Holder& h : doc.holders)
        if (h.tipo == QLatin1String("PESS") && h.nif == user.nif) return true;
    return false;
}

bool Backend::isActive(const Share& share) const {
    if (share.state != QLatin1String("ACTIVE")) return false;
    const QDateTime end = parseBackendDate(share.end);
    return !end.isValid() || end >= now();
}

QList<const Share*> Backend::activeSharesTo(const Document& doc, const User& user) const {
    QList<const Share*> out;
    for (const Share& s : shares_)
        if (s.docId == doc.id && s.sharedWithNif == user.nif && s.sharedBy != user.idUserEntity && isActive(s))
            out << &s;
    return out;
}

QList<const Share*> Backend::activeSharesBy(const Document& doc, const User& user) const {
    QList<const Share*> out;
    for (const Share& s : shares_)
        if (s.docId == doc.id && s.sharedBy == user.idUserEntity && isActive(s)) out << &s;
    return out;
}

bool Backend::canSee(const Document& doc, const User& user) const {
    return hasDirectAccess(doc, user) || !activeSharesTo(doc, user).isEmpty();
}

QString Backend::estadoOf(const Document& doc) const {
    if (!doc.estado.isEmpty()) return doc.estado;
    const QDateTime end = parseBackendDate(doc.dataFim);
    if (end.isValid() && end < now()) return QStringLiteral("INVALIDO");
    return QStringLiteral("VALIDO");
}

QString Backend::nameForNif(const QString& nif) const {
    for (const User& u : users_)
        if (u.nif == nif) return u.name;
    for (const Document& d : docs_)
        for (const Holder& h : d.holders)
            if (h.nif == nif) return h.name;
    return {};
}

QJsonObject Backend::detailsFor(const Document& doc, const User& user) const {
    const bool direct = hasDirectAccess(doc, user);
    const QList<const Share*> received = activeSharesTo(doc, user);
    const QList<const Share*> given = activeSharesBy(doc, user);
    bool holder = false;
    for (const Holder& h : doc.holders)
        if (h.tipo == QLatin1String("PESS") && h.nif == user.nif) holder = true;
    bool receivedMayShare = false;
    for (const Share* s : received) receivedMayShare = receivedMayShare || s->mayBeShared;

    QString classif;
    if (doc.kind == QLatin1String("NAVIO")) classif = QStringLiteral("NAVIO");
    else if (holder) classif = QStringLiteral("TITULAR");
    else if (direct) classif = QStringLiteral("OUTRO");
    else classif = QStringLiteral("TITULAR");  // a holder's own document, shared with the user

    QJsonArray holders;
    for (const Holder& h : doc.holders)
        holders.append(QJsonObject{{QStringLiteral("titNifNipc"), h.nif},
                                   {QStringLiteral("titNome"), h.name},
                                   {QStringLiteral("titTipo"), h.tipo},
                                   {QStringLiteral("docIdDownload"), double(doc.id)}});
    QJsonArray partilhas;
    for (const Share* s : given)
        partilhas.append(QJsonObject{{QStringLiteral("sharedWithNif"), s->sharedWithNif},
                                     {QStringLiteral("sharedWithNome"), nameForNif(s->sharedWithNif)},
                                     {QStringLiteral("docIdDownload"), double(doc.id)}});
    const bool ship = doc.kind == QLatin1String("NAVIO");
    auto shipText = [ship](const QString& text) { return ship ? QJsonValue(text) : QJsonValue(QJsonValue::Null); };

    QJsonObject o;
    o[QStringLiteral("docClassifs")] = QJsonArray{classif};
    o[QStringLiteral("docDataEmissao")] = doc.dataEmissao;
    o[QStringLiteral("docDataFinalValidade")] = doc.dataFim;
    o[QStringLiteral("docDataInicioValidade")] = doc.dataInicio;
    o[QStringLiteral("docDataUltimaAtual")] = doc.dataUltimaAtual;
    o[QStringLiteral("docEstado")] = estadoOf(doc);
    o[QStringLiteral("docFile")] = doc.file;
    o[QStringLiteral("docFlagPartilhavel")] = (direct && doc.shareable) || receivedMayShare;
    o[QStringLiteral("docFlagRecPartilha")] = !direct && !received.isEmpty();
    o[QStringLiteral("docFlagUtilizadorTitular")] = holder;
    o[QStringLiteral("docIdDownload")] = double(doc.id);
    o[QStringLiteral("docMatriculaNavio")] = shipText(doc.plate);
    o[QStringLiteral("docMimeType")] = doc.mimeType;
    o[QStringLiteral("docNomeNavio")] = shipText(doc.shipName);
    o[QStringLiteral("docNum")] = doc.num;
    o[QStringLiteral("docNumRastreio")] = doc.numRastreio;
    o[QStringLiteral("docTipo")] = doc.tipo;
    o[QStringLiteral("docTitulares")] = holders;
    o[QStringLiteral("docTrackingUrl")] = doc.trackingUrl;
    o[QStringLiteral("docActividadeNavio")] = shipText(doc.shipActivity);
    o[QStringLiteral("docTipoNavio")] = shipText(doc.shipType);
    o[QStringLiteral("docFlagPartilhada")] = !given.isEmpty();
    o[QStringLiteral("docEmissor")] = doc.emissor;
    o[QStringLiteral("docPartilhas")] = partilhas;
    return o;
}

QJsonObject Backend::importEntryFor(const Document& doc) const {
    QJsonObject o;
    o[QStringLiteral("docDataEmissao")] = doc.dataEmissao;
    o[QStringLiteral("docDataUltimaAtual")] = doc.dataUltimaAtual;
    o[QStringLiteral("docEstado")] = estadoOf(doc);
    o[QStringLiteral("docNomeTitular")] = doc.holders.isEmpty() ? QString() : doc.holders.first().name;
    o[QStringLiteral("docNum")] = doc.num;
    o[QStringLiteral("docTipo")] = doc.tipo;
    o[QStringLiteral("docId")] = double(doc.id);
    return o;
}

QByteArray Backend::pdfFor(const Document& doc) const {
    PdfContent c;
    c.title = doc.tipo;
    c.subtitle = QStringLiteral("N.º ") + doc.num;
    QStringList holders;
    for (const Holder& h : doc.holders)
        holders << QStringLiteral("%1 (%2 %3)")
                       .arg(h.name, h.tipo == QLatin1String("ENTID") ? QStringLiteral("NIPC") : QStringLiteral("NIF"),
                            h.nif);
    c.fields << qMakePair(QStringLiteral("Titular(es)"), holders.join(QStringLiteral("; ")));
    if (!doc.plate.isEmpty()) {
        c.fields << qMakePair(QStringLiteral("Embarcação"), QStringLiteral("%1 (%2)").arg(doc.shipName, doc.plate));
        c.fields << qMakePair(QStringLiteral("Atividade / tipo"),
                              QStringLiteral("%1 / %2").arg(doc.shipActivity, doc.shipType));
    }
    c.fields << qMakePair(QStringLiteral("Emitido por"), doc.emissor);
    c.fields << qMakePair(QStringLiteral("Data de emissão"), doc.dataEmissao.left(10));
    c.fields << qMakePair(QStringLiteral("Validade"),
                          QStringLiteral("de %1 a %2").arg(doc.dataInicio.left(10), doc.dataFim.left(10)));
    c.fields << qMakePair(QStringLiteral("Estado"), estadoOf(doc) == QLatin1String("VALIDO")
                                                        ? QStringLiteral("Válido")
                                                        : QStringLiteral("Inválido / caducado"));
    c.fields << qMakePair(QStringLiteral("Versão"),
                          QStringLiteral("%1, atualizada em %2").arg(doc.version).arg(doc.dataUltimaAtual));
    c.fields << qMakePair(QStringLiteral("N.º de rastreio"), doc.numRastreio);
    c.fields << qMakePair(QStringLiteral("Verificação"), doc.trackingUrl);
    // No time of issue: the same version always gives the same bytes.
    c.footer = QStringLiteral("docIdDownload %1 - versão %2 - servidor de testes tidewatch-standin")
                   .arg(doc.id)
                   .arg(doc.version);
    return makePdf(c, options_.pdfSize);
}

void Backend::notify(qint64 idUserEntity, const QString& tpDesc, const QString& titulo, const QString& texto) {
    if (idUserEntity <= 0) return;
    Notification n;
    n.id = nextNotifId_++;
    n.idUserEntity = idUserEntity;
    n.data = formatDate(now());
    n.tpDesc = tpDesc;
    n.titulo = titulo;
    n.texto = texto;
    n.dynamic = true;
    notifications_.append(n);
}

}  // namespace standin
