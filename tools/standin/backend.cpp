#include "backend.h"

#include "pdf_maker.h"

#include <QFile>
#include <QJsonDocument>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QUrl>

#include <algorithm>
#include <cstdio>

namespace standin {

namespace {

const QString kDateFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");
const QString kRenewal = QStringLiteral("err.existing_appuuid_needs_renewal");
const QString kRest = QStringLiteral("/TALVERN_MobAPI/rest/");

void say(const QString& line) {
    std::fputs(line.toUtf8().constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

QString str(const QJsonObject& o, const char* key, const QString& fallback = QString()) {
    const QJsonValue v = o.value(QLatin1String(key));
    return v.isString() ? v.toString() : fallback;
}

// A JSON request header: the document, or an error text.
bool jsonHeader(const HttpRequest& request, const char* name, QJsonDocument* out, QString* error) {
    if (!request.hasHeader(name)) {
        *error = QStringLiteral("err.missing_parameter");
        return false;
    }
    QJsonParseError parseError;
    *out = QJsonDocument::fromJson(request.header(name), &parseError);
    if (parseError.error != QJsonParseError::NoError || out->isNull()) {
        *error = QStringLiteral("err.invalid_parameter");
        return false;
    }
    return true;
}

// A JSON array of strings ("docNumListLocal", "docNumListGet").
bool stringListHeader(const HttpRequest& request, const char* name, QStringList* out, QString* error) {
    QJsonDocument doc;
    if (!jsonHeader(request, name, &doc, error)) return false;
    if (!doc.isArray()) {
        *error = QStringLiteral("err.invalid_parameter");
        return false;
    }
    for (const QJsonValue& v : doc.array()) {
        if (!v.isString()) {
            *error = QStringLiteral("err.invalid_parameter");
            return false;
        }
        out->append(v.toString());
    }
    return true;
}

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

QString maskedDestination(const QString& text) {
    if (text.size() <= 4) return QStringLiteral("***");
    return text.left(3) + QString(text.size() - 6 > 0 ? text.size() - 6 : 1, QLatin1Char('*')) + text.right(3);
}

QJsonValue wrongTypeOf(const QJsonValue& v) {
    switch (v.type()) {
    case QJsonValue::String: return 12345;
    case QJsonValue::Double: return QString::number(v.toDouble(), 'g', 15);
    case QJsonValue::Bool: return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Array: return QStringLiteral("[array]");
    case QJsonValue::Object: return QStringLiteral("{object}");
    default: return 0;
    }
}

// The answer's JSON with values of the wrong JSON type where the records read them.
QByteArray wrongTypeBody(const QByteArray& body) {
    const QJsonDocument doc = QJsonDocument::fromJson(body);
    if (!doc.isObject()) return QByteArrayLiteral("{\"resultData\":\"wrong type\"}");
    QJsonObject root = doc.object();
    if (root.value(QStringLiteral("recordCount")).isObject()) {
        QJsonObject rc = root.value(QStringLiteral("recordCount")).toObject();
        rc[QStringLiteral("listedRecs")] = wrongTypeOf(rc.value(QStringLiteral("listedRecs")));
        rc[QStringLiteral("totalRecs")] = wrongTypeOf(rc.value(QStringLiteral("totalRecs")));
        root[QStringLiteral("recordCount")] = rc;
    }
    const QJsonValue data = root.value(QStringLiteral("resultData"));
    if (data.isObject()) {
        QJsonObject o = data.toObject();
        for (auto it = o.begin(); it != o.end(); ++it) *it = wrongTypeOf(*it);
        root[QStringLiteral("resultData")] = o;
    } else if (data.isArray()) {
        QJsonArray a = data.toArray();
        if (a.isEmpty()) {
            root[QStringLiteral("resultData")] = QStringLiteral("[]");
        } else {
            for (qsizetype i = 0; i < a.size(); ++i) {
                QJsonObject o = a.at(i).toObject();
                for (auto it = o.begin(); it != o.end(); ++it) *it = wrongTypeOf(*it);
                a[i] = o;
            }
            root[QStringLiteral("resultData")] = a;
        }
    }
    return QJsonDocument(root).toJson(QJsonDocument::Compact);
}

QString formatTyped(const QDateTime& dt) { return dt.toString(kDateFormat); }

}  // namespace

// ---------------------------------------------------------------------------------------------
// Helpers

QDateTime parseBackendDate(const QString& text) {
    QString t = text.trimmed();
    if (t.isEmpty()) return {};
    if (t.size() == 10) {
        const QDate d = QDate::fromString(t, Qt::ISODate);
        return d.isValid() ? d.startOfDay() : QDateTime();
    }
    if (t.size() > 10 && t.at(10) == QLatin1Char(' ')) t[10] = QLatin1Char('T');
    QDateTime dt = QDateTime::fromString(t, Qt::ISODateWithMs);
    if (!dt.isValid()) dt = QDateTime::fromString(t, Qt::ISODate);
    return dt;
}

QString nifWithCheckDigit(const QString& firstEight) {
    int s = 0;
    for (int i = 0; i < 8; ++i) s += (9 - i) * firstEight.at(i).digitValue();
    int c = 11 - s % 11;
    if (c > 9) c = 0;
    return firstEight.left(8) + QString::number(c);
}

bool isValidNif(const QString& nif) {
    if (nif.size() != 9) return false;
    for (const QChar ch : nif)
        if (!ch.isDigit()) return false;
    return nifWithCheckDigit(nif.left(8)) == nif;
}

Backend::Backend(BackendOptions options, RequestLog* log, FaultRegistry* faults)
    : options_(std::move(options)), log_(log), faults_(faults) {
    const QString docinfo = kRest + QStringLiteral("tidewatch/docinfo/");
    const QString pedido = kRest + QStringLiteral("tidewatch/pedido/");
    const QString docshare = kRest + QStringLiteral("tidewatch/docshare/");
    endpoints_ = {
        {QStringLiteral("listDocsToImport"), "GET", docinfo + QStringLiteral("listDocsToImport"), true, &Backend::listDocsToImport},
        {QStringLiteral("listDocsToUpdate"), "GET", docinfo + QStringLiteral("listDocsToUpdate"), true, &Backend::listDocsToUpdate},
        {QStringLiteral("listDocsMetadata"), "GET", docinfo + QStringLiteral("listDocsMetadata"), true, &Backend::listDocsMetadata},
        {QStringLiteral("getDocContent"), "GET", docinfo + QStringLiteral("getDocContent"), true, &Backend::getDocContent},
        {QStringLiteral("listNotifLatest"), "GET", pedido + QStringLiteral("listNotifLatest"), true, &Backend::listNotifLatest},
        {QStringLiteral("listPedidos"), "GET", pedido + QStringLiteral("listPedidos"), true, &Backend::listPedidos},
        {QStringLiteral("createDocumentShare"), "PUT", docshare + QStringLiteral("createDocumentShare"), true, &Backend::createDocumentShare},
        {QStringLiteral("revokeDocumentShare"), "PUT", docshare + QStringLiteral("revokeDocumentShare"), true, &Backend::revokeDocumentShare},
        {QStringLiteral("rejectDocumentShare"), "PUT", docshare + QStringLiteral("rejectDocumentShare"), true, &Backend::rejectDocumentShare},
        {QStringLiteral("requestPin"), "PUT", kRest + QStringLiteral("acesso/pin/requestPin"), false, &Backend::requestPin},
        {QStringLiteral("register"), "PUT", kRest + QStringLiteral("acesso/app/register/apptidewatch"), false, &Backend::registerApp},
        {QStringLiteral("verifyCredentials"), "GET", kRest + QStringLiteral("acesso/user/verifyCredentials"), false, &Backend::verifyCredentials},
        {QStringLiteral("getParams"), "GET", kRest + QStringLiteral("acesso/app/getParams/apptidewatch"), false, &Backend::getParams},
    };
}

QString Backend::formatDate(const QDateTime& dt) const { return formatTyped(dt); }

User* Backend::userByName(const QString& userName) {
    for (User& u : users_)
        if (u.userName.compare(userName, Qt::CaseInsensitive) == 0) return &u;
    return nullptr;
}

User* Backend::userById(qint64 id) {
    for (User& u : users_)
        if (u.idUserEntity == id) return &u;
    return nullptr;
}

User* Backend::userByNif(const QString& nif) {
    for (User& u : users_)
        if (u.nif == nif) return &u;
    return nullptr;
}

Document* Backend::docById(qint64 id) {
    const auto it = docById_.constFind(id);
    return it == docById_.constEnd() ? nullptr : &docs_[*it];
}

Document* Backend::docByNum(const QString& num) {
    const auto it = docByNum_.constFind(num);
    return it == docByNum_.constEnd() ? nullptr : &docs_[*it];
}

// ---------------------------------------------------------------------------------------------
// Seeding

bool Backend::load(QString* error) {
    if (!seed(error)) return false;
    if (!options_.stateFile.isEmpty() && QFile::exists(options_.stateFile) && !loadState(error)) return false;
    return true;
}

bool Backend::seed(QString* error) {
    const QString path = options_.dataFile.isEmpty() ? QStringLiteral(":/standin/data/demo.json") : options_.dataFile;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot read %1: %2").arg(path, file.errorString());
        return false;
    }
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &parseError);
    if (!doc.isObject()) {
        *error = QStringLiteral("%1: not a JSON object (%2 at %3)").arg(path, parseError.errorString()).arg(parseError.offset);
        return false;
    }
    users_.clear();
    ships_.clear();
    docs_.clear();
    docById_.clear();
    docByNum_.clear();
    shares_.clear();
    pedidos_.clear();
    notifications_.clear();
    pins_.clear();
    tokens_.clear();
    if (!seedFrom(doc.object(), error)) {
        *error = path + QStringLiteral(": ") + *error;
        return false;
    }
    generateDocuments();
    return true;
}

bool Backend::seedFrom(const QJsonObject& root, QString* error) {
    const QJsonObject params = root.value(QStringLiteral("appParameters")).toObject();
    params_.maxRegisterValidDays = params.value(QStringLiteral("maxRegisterValidDays")).toInt(90);
    params_.maxAppThreads = params.value(QStringLiteral("maxAppThreads")).toInt(10);
    params_.txtOperRegistration = str(params, "txtOperRegistration", QStringLiteral("QUAYNET"));

    for (const QJsonValue& v : root.value(QStringLiteral("users")).toArray()) {
        const QJsonObject o = v.toObject();
        User u;
        u.userName = str(o, "userName");
        u.password = str(o, "password");
        u.nif = str(o, "nif");
        u.name = str(o, "txtName");
        u.email = str(o, "txtEmail");
        u.phone = str(o, "txtPhone");
        u.idUser = str(o, "idUser");
        u.idUserEntity = o.value(QStringLiteral("idUserEntity")).toInteger();
        if (u.userName.isEmpty() || u.idUser.isEmpty() || u.idUserEntity <= 0) {
            *error = QStringLiteral("a user needs userName, idUser and idUserEntity");
            return false;
        }
        if (!isValidNif(u.nif)) say(QStringLiteral("warning: user %1 has an invalid NIF %2").arg(u.userName, u.nif));
        users_.append(u);
    }

    auto holderFrom = [](const QJsonObject& o) {
        return Holder{str(o, "titNifNipc"), str(o, "titNome"), str(o, "titTipo", QStringLiteral("PESS"))};
    };

    for (const QJsonValue& v : root.value(QStringLiteral("ships")).toArray()) {
        const QJsonObject o = v.toObject();
        ships_.append(Ship{str(o, "plate"), str(o, "name"), str(o, "activity"), str(o, "type"),
                           holderFrom(o.value(QStringLiteral("owner")).toObject())});
    }

    for (const QJsonValue& v : root.value(QStringLiteral("documents")).toArray()) {
        const QJsonObject o = v.toObject();
        Document d;
        d.id = o.value(QStringLiteral("docIdDownload")).toInteger();
        d.num = str(o, "docNum");
        d.tipo = str(o, "docTipo");
        d.plate = str(o, "docMatriculaNavio");
        d.kind = str(o, "kind", d.plate.isEmpty() ? QStringLiteral("PESSOAL") : QStringLiteral("NAVIO"));
        d.emissor = str(o, "docEmissor");
        d.dataEmissao = str(o, "docDataEmissao");
        d.dataInicio = str(o, "docDataInicioValidade", d.dataEmissao);
        d.dataFim = str(o, "docDataFinalValidade");
        d.dataUltimaAtual = str(o, "docDataUltimaAtual", d.dataEmissao);
        d.estado = str(o, "docEstado");
        d.numRastreio = str(o, "docNumRastreio");
        d.trackingUrl = str(o, "docTrackingUrl");
        d.file = str(o, "docFile");
        d.mimeType = str(o, "docMimeType", QStringLiteral("application/pdf"));
        d.shareable = o.value(QStringLiteral("shareable")).toBool(true);
        d.version = o.value(QStringLiteral("version")).toInt(1);
        if (d.id <= 0 || d.num.isEmpty()) {
            *error = QStringLiteral("a document needs docIdDownload and docNum");
            return false;
        }
        if (docById_.contains(d.id) || docByNum_.contains(d.num)) {
            *error = QStringLiteral("document %1 / %2 appears twice").arg(d.id).arg(d.num);
            return false;
        }
        if (!d.plate.isEmpty()) {
            const auto ship = std::find_if(ships_.cbegin(), ships_.cend(), [&](const Ship& s) { return s.plate == d.plate; });
            if (ship == ships_.cend()) {
                *error = QStringLiteral("document %1: unknown ship %2").arg(d.num, d.plate);
                return false;
            }
            d.shipName = ship->name;
            d.shipActivity = ship->activity;
            d.shipType = ship->type;
            if (!o.contains(QStringLiteral("docTitulares"))) d.holders.append(ship->owner);
        }
        for (const QJsonValue& h : o.value(QStringLiteral("docTitulares")).toArray()) d.holders.append(holderFrom(h.toObject()));
        for (const QJsonValue& a : o.value(QStringLiteral("access")).toArray()) {
            User* u = userByName(a.toString());
            if (!u) {
                *error = QStringLiteral("document %1: unknown user %2 in access").arg(d.num, a.toString());
                return false;
            }
            d.access.insert(u->idUserEntity);
        }
        if (d.numRastreio.isEmpty())
            d.numRastreio = QStringLiteral("QN-%1").arg(QString::number(d.id * 7919 % 0xFFFFFF, 36).toUpper().rightJustified(5, QLatin1Char('0')));
        if (d.trackingUrl.isEmpty())
            d.trackingUrl = QStringLiteral("https://quaynet.dgrm.example.pt/verificar?rastreio=") + d.numRastreio;
        if (d.file.isEmpty()) d.file = d.num + QStringLiteral(".pdf");
        docById_.insert(d.id, docs_.size());
        docByNum_.insert(d.num, docs_.size());
        docs_.append(std::move(d));
    }

    for (const QJsonValue& v : root.value(QStringLiteral("shares")).toArray()) {
        const QJsonObject o = v.toObject();
        Share s;
        s.id = nextShareId_++;
        s.docId = o.value(QStringLiteral("docIdDownload")).toInteger();
        User* by = userByName(str(o, "sharedBy"));
        if (!by || !docById(s.docId)) {
            *error = QStringLiteral("a share needs a known sharedBy user and docIdDownload");
            return false;
        }
        s.sharedBy = by->idUserEntity;
        s.sharedWithNif = str(o, "sharedWithNif");
        s.start = str(o, "sharingStartDate");
        s.end = str(o, "sharingEndDate", QStringLiteral("2029-01-01 00:00:00"));
        s.mayBeShared = o.value(QStringLiteral("flagMayBeShared")).toBool();
        s.state = str(o, "state", QStringLiteral("ACTIVE"));
        s.changedAt = s.start;
        shares_.append(s);
    }

    for (const QJsonValue& v : root.value(QStringLiteral("pedidos")).toArray()) {
        const QJsonObject o = v.toObject();
        User* u = userByName(str(o, "user"));
        if (!u) {
            *error = QStringLiteral("a request needs a known user");
            return false;
        }
        pedidos_.append(Pedido{u->idUserEntity, str(o, "pedidoCategoria"), str(o, "pedidoDataSubmissao"),
                               str(o, "pedidoDataUltimaAtual"), str(o, "pedidoEstado"), str(o, "pedidoLink"),
                               str(o, "pedidoNum"), str(o, "pedidoTipo")});
    }

    for (const QJsonValue& v : root.value(QStringLiteral("notifications")).toArray()) {
        const QJsonObject o = v.toObject();
        User* u = userByName(str(o, "user"));
        if (!u) {
            *error = QStringLiteral("a notification needs a known user");
            return false;
        }
        Notification n;
        n.id = o.value(QStringLiteral("notifId")).toInteger();
        n.idUserEntity = u->idUserEntity;
        n.data = str(o, "notifData");
        n.titulo = str(o, "notifTitulo");
        n.texto = str(o, "notifTexto");
        n.tpDesc = str(o, "notifTpDesc");
        nextNotifId_ = qMax(nextNotifId_, n.id + 1);
        notifications_.append(n);
    }
    return true;
}

void Backend::generateDocuments() {
    if (options_.generateCount <= 0) return;
    User* user = userByName(options_.generateUser);
    if (!user) {
        say(QStringLiteral("warning: --generate-user %1 is not a user; no documents generated").arg(options_.generateUser));
        return;
    }
    static const QStringList seafarerTypes = {
        QStringLiteral("Cédula Marítima"),
        QStringLiteral("Certificado de Formação Básica de Segurança (STCW VI/1)"),
        QStringLiteral("Certificado Médico de Aptidão"),
        QStringLiteral("Certificado de Competência - Marinheiro Pescador"),
        QStringLiteral("Certificado de Operador Radiotelefonista (GOC)"),
    };
    static const QStringList shipTypes = {
        QStringLiteral("Certificado de Navegabilidade"), QStringLiteral("Licença de Pesca"),
        QStringLiteral("Certificado de Lotação de Segurança"), QStringLiteral("Licença de Estação de Navio"),
    };
    static const QStringList givenNames = {QStringLiteral("António"), QStringLiteral("Maria"), QStringLiteral("José"),
                                           QStringLiteral("Ana"), QStringLiteral("Manuel"), QStringLiteral("Sofia"),
                                           QStringLiteral("Francisco"), QStringLiteral("Inês")};
    static const QStringList surnames = {QStringLiteral("Silva"), QStringLiteral("Santos"), QStringLiteral("Ferreira"),
                                         QStringLiteral("Pereira"), QStringLiteral("Oliveira"), QStringLiteral("Costa"),
                                         QStringLiteral("Rodrigues"), QStringLiteral("Martins"), QStringLiteral("Sousa")};
    const QDate base(2015, 1, 5);
    const QString emissor = QStringLiteral("DGRM - Direção-Geral de Recursos Naturais, Segurança e Serviços Marítimos");
    const QString mimeType = QStringLiteral("application/pdf");
    docs_.reserve(docs_.size() + options_.generateCount);
    qint64 id = 900000;
    while (docById_.contains(id + 1)) id += 100000;
    for (int i = 0; i < options_.generateCount; ++i) {
        Document d;
        d.id = id + 1 + i;
        d.num = QStringLiteral("GEN-%1").arg(i + 1, 6, 10, QLatin1Char('0'));
        if (docByNum_.contains(d.num)) continue;
        const QDate issued = base.addDays((qint64(i) * 37) % 4300);
        const int years = 2 + i % 5;
        d.dataEmissao = issued.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 09:30:00");
        d.dataInicio = d.dataEmissao;
        d.dataFim = issued.addYears(years).addDays(-1).toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 23:59:59");
        d.dataUltimaAtual = issued.addDays(3).toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 10:00:00");
        d.emissor = emissor;  // shared texts: start-up stays fast with many documents
        d.mimeType = mimeType;
        const int kind = i % 10;
        if (kind < 6 || ships_.isEmpty()) {
            d.kind = QStringLiteral("PESSOAL");
            d.tipo = seafarerTypes.at(i % seafarerTypes.size());
            d.holders.append(Holder{user->nif, user->name, QStringLiteral("PESS")});
        } else if (kind < 8) {
            const Ship& ship = ships_.at(i % ships_.size());
            d.kind = QStringLiteral("NAVIO");
            d.tipo = shipTypes.at(i % shipTypes.size());
            d.plate = ship.plate;
            d.shipName = ship.name;
            d.shipActivity = ship.activity;
            d.shipType = ship.type;
            d.holders.append(ship.owner);
            d.access.insert(user->idUserEntity);
        } else {
            const int person = (i / 10) % 40;
            d.kind = QStringLiteral("PESSOAL");
            d.tipo = seafarerTypes.at((i / 10) % seafarerTypes.size());
            const QString nif = nifWithCheckDigit(QStringLiteral("2%1").arg(3100000 + person * 7331, 7, 10, QLatin1Char('0')));
            const QString name = givenNames.at(person % givenNames.size()) + QLatin1Char(' ') +
                                 surnames.at((person / 2) % surnames.size()) + QLatin1Char(' ') +
                                 surnames.at((person + 3) % surnames.size());
            d.holders.append(Holder{nif, name, QStringLiteral("PESS")});
            d.access.insert(user->idUserEntity);
        }
        d.numRastreio = QStringLiteral("QG-%1").arg(d.id, 8, 10, QLatin1Char('0'));
        d.trackingUrl = QStringLiteral("https://quaynet.dgrm.example.pt/verificar?rastreio=") + d.numRastreio;
        d.file = d.num + QStringLiteral(".pdf");
        d.shareable = i % 7 != 0;
        docById_.insert(d.id, docs_.size());
        docByNum_.insert(d.num, docs_.size());
        docs_.append(std::move(d));
    }
}

// ---------------------------------------------------------------------------------------------
// Persistence of the changing state

void Backend::saveState() const {
    if (options_.stateFile.isEmpty()) return;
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
    QSaveFile file(options_.stateFile);
    if (file.open(QIODevice::WriteOnly)) {
        file.write(QJsonDocument(root).toJson(QJsonDocument::Indented));
        file.commit();
    }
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

// ---------------------------------------------------------------------------------------------
// Answers

HttpResponse Backend::ok(const QJsonObject& body, const QString& statusMessage) const {
    HttpResponse r;
    r.status = 200;
    r.setHeader("Content-Type", "application/json; charset=utf-8");
    r.setHeader("statusmessage", statusMessage.toUtf8());
    r.body = QJsonDocument(body).toJson(QJsonDocument::Compact);
    return r;
}

HttpResponse Backend::list(const QJsonArray& items, qint64 total) const {
    QJsonArray shown = items;
    if (options_.listLimit > 0)
        while (shown.size() > options_.listLimit) shown.removeLast();
    QJsonObject body;
    body[QStringLiteral("recordCount")] = QJsonObject{{QStringLiteral("listedRecs"), double(shown.size())},
                                                      {QStringLiteral("totalRecs"), double(total)}};
    body[QStringLiteral("resultData")] = shown;
    return ok(body);
}

HttpResponse Backend::refuse(int status, const QString& statusMessage) {
    HttpResponse r;
    r.status = status;
    r.setHeader("Content-Type", "application/json; charset=utf-8");
    r.setHeader("statusmessage", statusMessage.toUtf8());
    r.body = QJsonDocument(QJsonObject{{QStringLiteral("statusmessage"), statusMessage}}).toJson(QJsonDocument::Compact);
    return r;
}

HttpResponse Backend::renewal() { return refuse(401, kRenewal); }

QString Backend::newToken() const {
    static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    QString token;
    const int length = qMax(16, options_.tokenLength);
    token.reserve(length);
    auto* rng = QRandomGenerator::system();
    for (int i = 0; i < length; ++i) token += QLatin1Char(alphabet[rng->bounded(64)]);
    return token;
}

// ---------------------------------------------------------------------------------------------
// Requests

HttpResponse Backend::handle(const HttpRequest& request) {
    if (request.path.startsWith(QLatin1String("/__control/"))) return handleControl(request);
    QString endpointKey;
    QJsonObject faultJson;
    HttpResponse response = dispatch(request, &endpointKey, &faultJson);
    if (log_) log_->write(request, endpointKey, response, faultJson);
    if (options_.verbose) {
        QString statusMessage;
        for (const auto& h : response.headers)
            if (h.first == "statusmessage") statusMessage = QString::fromUtf8(h.second);
        say(QStringLiteral("%1 %2 -> %3 %4%5")
                .arg(QString::fromLatin1(request.method), QString::fromUtf8(request.target))
                .arg(response.status)
                .arg(statusMessage, faultJson.isEmpty() ? QString() : QStringLiteral(" [fault]")));
    }
    return response;
}

HttpResponse Backend::dispatch(const HttpRequest& request, QString* endpointKey, QJsonObject* faultJson) {
    const Endpoint* endpoint = nullptr;
    for (const Endpoint& e : endpoints_)
        if (e.path == request.path) endpoint = &e;
    if (!endpoint) return refuse(404, QStringLiteral("err.not_found"));
    *endpointKey = endpoint->key;
    if (request.method != endpoint->method) {
        HttpResponse r = refuse(405, QStringLiteral("err.method_not_allowed"));
        r.setHeader("Allow", endpoint->method);
        return r;
    }

    Call call{request, {}, nullptr};
    const Fault* fault = faults_ ? faults_->take(endpoint->key, QString::fromUtf8(request.target)) : nullptr;
    if (fault) *faultJson = fault->toJson();
    if (fault && fault->refuses()) {
        // A refusal: the endpoint's logic does not run, nothing changes.
        HttpResponse r = refuse(fault->status, fault->statusMessage);
        shape(*fault, &r);
        return r;
    }

    // The caller record: compact JSON of six strings.
    HttpResponse response;
    const QJsonDocument ci = QJsonDocument::fromJson(request.header("callerinfo"));
    const QJsonObject o = ci.object();
    bool callerOk = ci.isObject();
    for (const char* key : {"idUserEntity", "userName", "systemId", "systemUUID"})
        callerOk = callerOk && o.value(QLatin1String(key)).isString();
    if (!callerOk || str(o, "systemId") != QLatin1String("apptidewatch")) {
        response = refuse(400, QStringLiteral("err.invalid_callerinfo"));
    } else {
        call.callerInfo = o;
        if (endpoint->signedIn) {
            const QString tokenText = QString::fromUtf8(request.header("Authorization")).trimmed();
            if (fault && fault->expireToken && tokens_.contains(tokenText)) {
                tokens_[tokenText].validUntil = now().addSecs(-1);
                saveState();
            }
            const auto it = tokens_.constFind(tokenText);
            if (tokenText.isEmpty() || it == tokens_.constEnd() || it->revoked || it->validUntil < now() ||
                it->systemUUID != str(o, "systemUUID") || QString::number(it->idUserEntity) != str(o, "idUserEntity")) {
                response = renewal();
            } else {
                call.user = userById(it->idUserEntity);
                if (!call.user) response = renewal();
                else if (str(o, "userName").compare(call.user->idUser, Qt::CaseInsensitive) != 0)
                    response = refuse(400, QStringLiteral("err.invalid_callerinfo"));
                else response = endpoint->handler(this, call);
            }
        } else {
            response = endpoint->handler(this, call);
        }
    }
    // Other faults shape the real answer: the endpoint's logic has run.
    if (fault) shape(*fault, &response);
    return response;
}

void Backend::shape(const Fault& fault, HttpResponse* r) const {
    if (fault.hasStatusMessage && !fault.refuses()) r->setHeader("statusmessage", fault.statusMessage.toUtf8());
    // A refusal set without a message, or omitStatusMessage: no header at all (the client sees null).
    if (fault.omitStatusMessage || (fault.refuses() && !fault.hasStatusMessage)) r->removeHeader("statusmessage");
    const QString& kind = fault.body;
    if (kind == QLatin1String("malformed")) {
        // Cut inside the JSON text: not parseable.
        r->body = r->body.size() > 2 ? r->body.left(r->body.size() / 2) : QByteArrayLiteral("{\"resultData\":");
    } else if (kind == QLatin1String("wrongtype")) {
        r->body = wrongTypeBody(r->body);
        r->setHeader("Content-Type", "application/json; charset=utf-8");
    } else if (kind == QLatin1String("nonutf8")) {
        const QByteArray bad = QByteArrayLiteral("\"x\":\"\xC3\x28\xFF\xFE caf\xE9\"");
        if (r->body.startsWith('{') && r->body.size() > 2) r->body = '{' + bad + ',' + r->body.mid(1);
        else r->body = '{' + bad + '}';
        r->setHeader("Content-Type", "application/json; charset=utf-8");
    } else if (kind == QLatin1String("notobject")) {
        r->body = '[' + r->body + ']';
        r->setHeader("Content-Type", "application/json; charset=utf-8");
    } else if (kind == QLatin1String("empty")) {
        r->body.clear();
    } else if (kind == QLatin1String("html")) {
        r->body = QByteArrayLiteral("<html><head><title>502 Proxy Error</title></head><body><h1>Proxy Error</h1></body></html>");
        r->setHeader("Content-Type", "text/html; charset=iso-8859-1");
    } else if (kind == QLatin1String("text")) {
        r->body = fault.bodyText.toUtf8();
    } else if (kind == QLatin1String("badgzip")) {
        // Announced as gzip, but not gzip: the client cannot decompress it.
        r->body = QByteArrayLiteral("this body is not gzip");
        r->setHeader("Content-Encoding", "gzip");
    }
    if (!fault.location.isEmpty()) r->setHeader("Location", fault.location.toUtf8());
    r->delayMs = fault.delayMs;
    if (fault.cut == -2) r->cutAfter = r->body.size() / 2;
    else if (fault.cut >= 0) r->cutAfter = fault.cut;
    r->drop = fault.drop;
}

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
        if (s.docId == doc.id && s.sharedWithNif == user.nif && s.sharedBy != user.idUserEntity && isActive(s)) out << &s;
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
        holders << QStringLiteral("%1 (%2 %3)").arg(h.name, h.tipo == QLatin1String("ENTID") ? QStringLiteral("NIPC") : QStringLiteral("NIF"), h.nif);
    c.fields << qMakePair(QStringLiteral("Titular(es)"), holders.join(QStringLiteral("; ")));
    if (!doc.plate.isEmpty()) {
        c.fields << qMakePair(QStringLiteral("Embarcação"), QStringLiteral("%1 (%2)").arg(doc.shipName, doc.plate));
        c.fields << qMakePair(QStringLiteral("Atividade / tipo"), QStringLiteral("%1 / %2").arg(doc.shipActivity, doc.shipType));
    }
    c.fields << qMakePair(QStringLiteral("Emitido por"), doc.emissor);
    c.fields << qMakePair(QStringLiteral("Data de emissão"), doc.dataEmissao.left(10));
    c.fields << qMakePair(QStringLiteral("Validade"), QStringLiteral("de %1 a %2").arg(doc.dataInicio.left(10), doc.dataFim.left(10)));
    c.fields << qMakePair(QStringLiteral("Estado"), estadoOf(doc) == QLatin1String("VALIDO") ? QStringLiteral("Válido") : QStringLiteral("Inválido / caducado"));
    c.fields << qMakePair(QStringLiteral("Versão"), QStringLiteral("%1, atualizada em %2").arg(doc.version).arg(doc.dataUltimaAtual));
    c.fields << qMakePair(QStringLiteral("N.º de rastreio"), doc.numRastreio);
    c.fields << qMakePair(QStringLiteral("Verificação"), doc.trackingUrl);
    // No time of issue: the same version always gives the same bytes.
    c.footer = QStringLiteral("docIdDownload %1 - versão %2 - servidor de testes tidewatch-standin").arg(doc.id).arg(doc.version);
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
    if (code.isEmpty()) code = QStringLiteral("%1").arg(QRandomGenerator::system()->bounded(1000000), 6, 10, QLatin1Char('0'));
    PinCode pin{code, method, now().addSecs(qint64(minutes) * 60)};
    pins_.insert(user->userName.toUpper(), pin);
    lastCode_ = code;
    lastCodeUser_ = user->userName;

    const QString destination = method == QLatin1String("SMS") ? maskedDestination(user->phone) : maskedDestination(user->email);
    say(QStringLiteral("CODE %1 for %2 by %3 to %4, valid until %5 (operTexto \"%6\")")
            .arg(code, user->userName, method, destination, formatDate(pin.validUntil), operation));
    if (!options_.codeFile.isEmpty()) {
        QSaveFile file(options_.codeFile);
        if (file.open(QIODevice::WriteOnly)) {
            file.write(code.toUtf8() + '\n');
            file.commit();
        }
    }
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
    if (pin == pins_.constEnd() || given.isEmpty() || pin->code != given) return refuse(400, QStringLiteral("err.pin_invalid"));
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
    say(QStringLiteral("REGISTERED %1 on installation %2 until %3").arg(user->userName, systemUUID, formatDate(token.validUntil)));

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

// ---------------------------------------------------------------------------------------------
// Documents

HttpResponse Backend::listDocsToImport(Call& call) {
    const QString selector = QString::fromUtf8(call.request.header("docSelector"));
    if (selector != QLatin1String("D") && selector != QLatin1String("P"))
        return refuse(400, call.request.hasHeader("docSelector") ? QStringLiteral("err.invalid_parameter")
                                                                  : QStringLiteral("err.missing_parameter"));
    QStringList localList;
    QString error;
    if (!stringListHeader(call.request, "docNumListLocal", &localList, &error)) return refuse(400, error);
    const QSet<QString> local(localList.cbegin(), localList.cend());
    const User& user = *call.user;
    QList<const Document*> found;
    for (const Document& d : docs_) {
        if (local.contains(d.num)) continue;
        const bool offered = selector == QLatin1String("D") ? hasDirectAccess(d, user) : !activeSharesTo(d, user).isEmpty();
        if (offered) found << &d;
    }
    std::stable_sort(found.begin(), found.end(), [](const Document* a, const Document* b) {
        return a->dataEmissao > b->dataEmissao;
    });
    QJsonArray items;
    for (const Document* d : found) items.append(importEntryFor(*d));
    return list(items, items.size());
}

HttpResponse Backend::listDocsToUpdate(Call& call) {
    QJsonDocument doc;
    QString error;
    if (!jsonHeader(call.request, "docInfoCompact", &doc, &error)) return refuse(400, error);
    if (!doc.isArray()) return refuse(400, QStringLiteral("err.invalid_parameter"));
    QJsonArray items;
    QSet<QString> seen;
    for (const QJsonValue& v : doc.array()) {
        const QJsonObject o = v.toObject();
        if (!v.isObject() || !o.value(QStringLiteral("docNum")).isString()) return refuse(400, QStringLiteral("err.invalid_parameter"));
        const QString num = str(o, "docNum");
        if (seen.contains(num)) continue;
        seen.insert(num);
        const Document* d = docByNum(num);
        if (!d || !canSee(*d, *call.user)) continue;
        const QDateTime local = parseBackendDate(o.value(QStringLiteral("docDataUltimaAtual")).toString());
        const QDateTime server = parseBackendDate(d->dataUltimaAtual);
        if (!local.isValid() || (server.isValid() && server > local)) items.append(detailsFor(*d, *call.user));
    }
    return list(items, items.size());
}

HttpResponse Backend::listDocsMetadata(Call& call) {
    QStringList nums;
    QString error;
    if (!stringListHeader(call.request, "docNumListGet", &nums, &error)) return refuse(400, error);
    QJsonArray items;
    QSet<QString> seen;
    for (const QString& num : nums) {
        if (seen.contains(num)) continue;
        seen.insert(num);
        const Document* d = docByNum(num);
        if (d && canSee(*d, *call.user)) items.append(detailsFor(*d, *call.user));
    }
    return list(items, items.size());
}

HttpResponse Backend::getDocContent(Call& call) {
    bool idOk = false;
    const qint64 id = call.request.queryItem(QStringLiteral("id")).trimmed().toLongLong(&idOk);
    if (!idOk) return refuse(400, QStringLiteral("err.invalid_parameter"));
    const Document* d = docById(id);
    if (!d) return refuse(404, QStringLiteral("err.document_not_found"));
    if (!canSee(*d, *call.user)) return refuse(403, QStringLiteral("err.document_access_denied"));
    HttpResponse r;
    r.status = 200;
    r.setHeader("Content-Type", "application/pdf");
    r.setHeader("Content-Disposition", "inline; filename=\"" + QString::number(d->id).toUtf8() + ".pdf\"");
    r.setHeader("statusmessage", "ok");
    r.body = pdfFor(*d);
    return r;
}

// ---------------------------------------------------------------------------------------------
// Notifications and requests

HttpResponse Backend::listNotifLatest(Call& call) {
    qint64 after = -1;
    if (call.request.hasHeader("lastNotifId")) {
        QJsonParseError e;
        const QJsonDocument d = QJsonDocument::fromJson("[" + call.request.header("lastNotifId") + "]", &e);
        const QJsonValue v = d.array().at(0);
        if (e.error != QJsonParseError::NoError || !(v.isDouble() || v.isString())) return refuse(400, QStringLiteral("err.invalid_parameter"));
        bool okNumber = true;
        after = v.isDouble() ? qint64(v.toDouble()) : v.toString().toLongLong(&okNumber);
        if (!okNumber) return refuse(400, QStringLiteral("err.invalid_parameter"));
    }
    QList<const Notification*> found;
    for (const Notification& n : notifications_)
        if (n.idUserEntity == call.user->idUserEntity && n.id > after) found << &n;
    std::stable_sort(found.begin(), found.end(), [](const Notification* a, const Notification* b) {
        return a->data != b->data ? a->data > b->data : a->id > b->id;
    });
    QJsonArray items;
    for (const Notification* n : found)
        items.append(QJsonObject{{QStringLiteral("notifData"), n->data},
                                 {QStringLiteral("notifId"), double(n->id)},
                                 {QStringLiteral("notifTexto"), n->texto},
                                 {QStringLiteral("notifTitulo"), n->titulo},
                                 {QStringLiteral("notifTpDesc"), n->tpDesc}});
    return list(items, items.size());
}

HttpResponse Backend::listPedidos(Call& call) {
    QJsonDocument doc;
    QString error;
    if (!jsonHeader(call.request, "pedidoCrit", &doc, &error)) return refuse(400, error);
    const QJsonObject crit = doc.object();
    if (!doc.isObject() || !crit.value(QStringLiteral("pedStartDate")).isString() ||
        !crit.value(QStringLiteral("pedEndDate")).isString())
        return refuse(400, QStringLiteral("err.invalid_parameter"));
    const QDateTime start = parseBackendDate(str(crit, "pedStartDate"));
    const QDateTime end = parseBackendDate(str(crit, "pedEndDate"));
    if (!start.isValid() || !end.isValid()) return refuse(400, QStringLiteral("err.invalid_parameter"));
    QList<const Pedido*> found;
    for (const Pedido& p : pedidos_) {
        if (p.idUserEntity != call.user->idUserEntity) continue;
        if (options_.filterPedidosByDate) {
            const QDateTime submitted = parseBackendDate(p.dataSubmissao);
            if (submitted < start || submitted > end) continue;
        }
        found << &p;
    }
    std::stable_sort(found.begin(), found.end(), [](const Pedido* a, const Pedido* b) {
        return a->dataUltimaAtual > b->dataUltimaAtual;
    });
    QJsonArray items;
    for (const Pedido* p : found)
        items.append(QJsonObject{{QStringLiteral("pedidoCategoria"), p->categoria},
                                 {QStringLiteral("pedidoDataSubmissao"), p->dataSubmissao},
                                 {QStringLiteral("pedidoDataUltimaAtual"), p->dataUltimaAtual},
                                 {QStringLiteral("pedidoEstado"), p->estado},
                                 {QStringLiteral("pedidoLink"), p->link},
                                 {QStringLiteral("pedidoNum"), p->num},
                                 {QStringLiteral("pedidoTipo"), p->tipo}});
    return list(items, items.size());
}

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
    if (!view.value(QStringLiteral("docFlagPartilhavel")).toBool()) return refuse(403, QStringLiteral("err.cannot_share_not_permitted"));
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
    notify(recipient->idUserEntity, QStringLiteral("Partilha de documentos"), QStringLiteral("Documento partilhado consigo"),
           QStringLiteral("%1 partilhou consigo o documento %2 n.º %3. Pode aceitá-lo ou rejeitá-lo na gestão de documentos.")
               .arg(user.name, d->tipo, d->num));
    saveState();
    QJsonObject data{{QStringLiteral("docId"), QString::number(d->id)},
                     {QStringLiteral("sharedWithPersonNif"), nif},
                     {QStringLiteral("sharedWithNome"), recipient->name},
                     {QStringLiteral("sharingStartDate"), s.start},
                     {QStringLiteral("sharingEndDate"), s.end},
                     {QStringLiteral("flagMayBeShared"), s.mayBeShared}};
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
        notify(recipient->idUserEntity, QStringLiteral("Partilha de documentos"), QStringLiteral("Partilha de documento cancelada"),
               QStringLiteral("%1 cancelou a partilha do documento %2 n.º %3.").arg(user.name, d->tipo, d->num));
    saveState();
    return ok(QJsonObject{{QStringLiteral("resultData"),
                           QJsonObject{{QStringLiteral("docId"), QString::number(docId)},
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
        if (s.docId == docId && s.sharedWithNif == user.nif && s.sharedBy != user.idUserEntity && isActive(s)) found << &s;
    if (found.isEmpty()) return refuse(404, QStringLiteral("err.document_share_not_found"));
    const Document* d = docById(docId);
    for (Share* s : found) {
        s->state = QStringLiteral("REJECTED");
        s->changedAt = formatDate(now());
        notify(s->sharedBy, QStringLiteral("Partilha de documentos"), QStringLiteral("Partilha de documento recusada"),
               QStringLiteral("%1 recusou o documento %2 n.º %3 que partilhou.").arg(user.name, d->tipo, d->num));
    }
    saveState();
    return ok(QJsonObject{{QStringLiteral("resultData"), QJsonObject{{QStringLiteral("docId"), QString::number(docId)}}}},
              QStringLiteral("msg.document_share_rejected"));
}

// ---------------------------------------------------------------------------------------------
// Control route (loopback only)

HttpResponse Backend::handleControl(const HttpRequest& request) {
    if (!request.peer.isLoopback()) return refuse(403, QStringLiteral("err.control_loopback_only"));
    const QString what = request.path.mid(QStringLiteral("/__control/").size());
    QJsonObject body;
    QJsonArray bodyArray;
    if (!request.body.trimmed().isEmpty()) {
        QJsonParseError e;
        const QJsonDocument doc = QJsonDocument::fromJson(request.body, &e);
        if (e.error != QJsonParseError::NoError) return refuse(400, QStringLiteral("err.invalid_json"));
        body = doc.object();
        bodyArray = doc.array();
        if (doc.isObject()) bodyArray.append(body);
    }
    const QByteArray& method = request.method;
    auto answer = [this](const QJsonObject& o) { return ok(o); };

    if (what == QLatin1String("health")) {
        QJsonArray users;
        for (const User& u : users_) users.append(u.userName);
        return answer({{QStringLiteral("ok"), true},
                       {QStringLiteral("baseUrl"), baseUrl_},
                       {QStringLiteral("documents"), double(docs_.size())},
                       {QStringLiteral("users"), users},
                       {QStringLiteral("now"), formatDate(now())}});
    }
    if (what == QLatin1String("faults")) {
        if (method == "GET") {
            QJsonArray all;
            for (const Fault& f : faults_->all()) all.append(f.toJson());
            return answer({{QStringLiteral("faults"), all}});
        }
        if (method == "DELETE") {
            const QString endpoint = request.queryItem(QStringLiteral("endpoint"));
            if (endpoint.isEmpty()) faults_->clear();
            else faults_->clear(endpoint);
            return answer({{QStringLiteral("faults"), QJsonArray{}}});
        }
        if (method == "POST" || method == "PUT") {
            if (method == "PUT") faults_->clear();
            for (const QJsonValue& v : bodyArray) {
                Fault f;
                QString error;
                if (!Fault::fromJson(v.toObject(), &f, &error)) return refuse(400, QStringLiteral("err.invalid_fault: ") + error);
                faults_->add(f);
            }
            QJsonArray all;
            for (const Fault& f : faults_->all()) all.append(f.toJson());
            return answer({{QStringLiteral("faults"), all}});
        }
        return refuse(405, QStringLiteral("err.method_not_allowed"));
    }
    if (method != "GET" && method != "POST") return refuse(405, QStringLiteral("err.method_not_allowed"));
    if (what == QLatin1String("expireTokens")) {
        const QString userName = str(body, "user");
        const User* user = userName.isEmpty() ? nullptr : userByName(userName);
        if (!userName.isEmpty() && !user) return refuse(404, QStringLiteral("err.user_not_found"));
        int count = 0;
        for (Token& t : tokens_) {
            if (user && t.idUserEntity != user->idUserEntity) continue;
            if (t.revoked || t.validUntil < now()) continue;
            t.validUntil = now().addSecs(-1);
            ++count;
        }
        saveState();
        return answer({{QStringLiteral("expired"), count}});
    }
    if (what == QLatin1String("advanceClock")) {
        clockOffset_ += body.value(QStringLiteral("seconds")).toInteger();
        return answer({{QStringLiteral("now"), formatDate(now())}, {QStringLiteral("offsetSeconds"), double(clockOffset_)}});
    }
    if (what == QLatin1String("bumpVersion")) {
        Document* d = docByNum(str(body, "docNum"));
        if (!d && body.contains(QStringLiteral("docIdDownload"))) d = docById(body.value(QStringLiteral("docIdDownload")).toInteger());
        if (!d) return refuse(404, QStringLiteral("err.document_not_found"));
        const QString date = str(body, "date", formatDate(now()));
        if (!parseBackendDate(date).isValid()) return refuse(400, QStringLiteral("err.invalid_parameter"));
        d->dataUltimaAtual = date;
        ++d->version;
        if (body.contains(QStringLiteral("docDataFinalValidade"))) d->dataFim = str(body, "docDataFinalValidade");
        saveState();
        return answer({{QStringLiteral("docNum"), d->num},
                       {QStringLiteral("docDataUltimaAtual"), d->dataUltimaAtual},
                       {QStringLiteral("version"), d->version}});
    }
    if (what == QLatin1String("addNotification")) {
        const User* user = userByName(str(body, "user"));
        if (!user) return refuse(404, QStringLiteral("err.user_not_found"));
        notify(user->idUserEntity, str(body, "notifTpDesc", QStringLiteral("Informação")),
               str(body, "notifTitulo", QStringLiteral("Aviso")), str(body, "notifTexto"));
        if (body.contains(QStringLiteral("notifData"))) notifications_.last().data = str(body, "notifData");
        saveState();
        return answer({{QStringLiteral("notifId"), double(notifications_.last().id)}});
    }
    if (what == QLatin1String("reset")) {
        // Back to the seed data; registrations survive only with {"keepTokens": true}.
        const QHash<QString, Token> tokens = tokens_;
        QString error;
        if (!seed(&error)) return refuse(500, QStringLiteral("err.reset_failed: ") + error);
        if (body.value(QStringLiteral("keepTokens")).toBool()) tokens_ = tokens;
        clockOffset_ = 0;
        lastCode_.clear();
        lastCodeUser_.clear();
        saveState();
        return answer({{QStringLiteral("ok"), true}});
    }
    if (what == QLatin1String("clearLog")) {
        if (log_) log_->clear();
        return answer({{QStringLiteral("ok"), true}});
    }
    if (what == QLatin1String("lastCode")) {
        return answer({{QStringLiteral("code"), lastCode_}, {QStringLiteral("user"), lastCodeUser_}});
    }
    if (what == QLatin1String("state")) {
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
        return answer({{QStringLiteral("now"), formatDate(now())},
                       {QStringLiteral("offsetSeconds"), double(clockOffset_)},
                       {QStringLiteral("tokens"), tokens},
                       {QStringLiteral("shares"), shares},
                       {QStringLiteral("pins"), pins},
                       {QStringLiteral("notifications"), double(notifications_.size())},
                       {QStringLiteral("documents"), double(docs_.size())}});
    }
    return refuse(404, QStringLiteral("err.not_found"));
}

}  // namespace standin
