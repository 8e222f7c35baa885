#include "backend.h"

#include "backend_helpers.h"

#include <QFile>
#include <QJsonDocument>

#include <algorithm>

namespace standin {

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
        *error = QStringLiteral("%1: not a JSON object (%2 at %3)")
                     .arg(path, parseError.errorString())
                     .arg(parseError.offset);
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
            const auto ship =
                std::find_if(ships_.cbegin(), ships_.cend(), [&](const Ship& s) { return s.plate == d.plate; });
            if (ship == ships_.cend()) {
                *error = QStringLiteral("document %1: unknown ship %2").arg(d.num, d.plate);
                return false;
            }
            d.shipName = ship->name;
            d.shipActivity = ship->activity;
            d.shipType = ship->type;
            if (!o.contains(QStringLiteral("docTitulares"))) d.holders.append(ship->owner);
        }
        for (const QJsonValue& h : o.value(QStringLiteral("docTitulares")).toArray())
            d.holders.append(holderFrom(h.toObject()));
        for (const QJsonValue& a : o.value(QStringLiteral("access")).toArray()) {
            User* u = userByName(a.toString());
            if (!u) {
                *error = QStringLiteral("document %1: unknown user %2 in access").arg(d.num, a.toString());
                return false;
            }
            d.access.insert(u->idUserEntity);
        }
        if (d.numRastreio.isEmpty())
            d.numRastreio = QStringLiteral("QN-%1").arg(
                QString::number(d.id * 7919 % 0xFFFFFF, 36).toUpper().rightJustified(5, QLatin1Char('0')));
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
        say(QStringLiteral("warning: --generate-user %1 is not a user; no documents generated")
                .arg(options_.generateUser));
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
        QStringLiteral("Certificado de Navegabilidade"),
        QStringLiteral("Licença de Pesca"),
        QStringLiteral("Certificado de Lotação de Segurança"),
        QStringLiteral("Licença de Estação de Navio"),
    };
    static const QStringList givenNames = {
        QStringLiteral("António"), QStringLiteral("Maria"), QStringLiteral("José"),      QStringLiteral("Ana"),
        QStringLiteral("Manuel"),  QStringLiteral("Sofia"), QStringLiteral("Francisco"), QStringLiteral("Inês")};
    static const QStringList surnames = {
        QStringLiteral("Silva"),     QStringLiteral("Santos"),   QStringLiteral("Ferreira"),
        QStringLiteral("Pereira"),   QStringLiteral("Oliveira"), QStringLiteral("Costa"),
        QStringLiteral("Rodrigues"), QStringLiteral("Martins"),  QStringLiteral("Sousa")};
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
        d.dataFim =
            issued.addYears(years).addDays(-1).toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 23:59:59");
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
            const QString nif =
                nifWithCheckDigit(QStringLiteral("2%1").arg(3100000 + person * 7331, 7, 10, QLatin1Char('0')));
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

}  // namespace standin
