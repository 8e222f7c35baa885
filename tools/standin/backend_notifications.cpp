#include "backend.h"

#include "backend_helpers.h"

#include <QJsonDocument>

#include <algorithm>

namespace standin {

// ---------------------------------------------------------------------------------------------
// Notifications and requests

HttpResponse Backend::listNotifLatest(Call& call) {
    qint64 after = -1;
    if (call.request.hasHeader("lastNotifId")) {
        QJsonParseError e;
        const QJsonDocument d = QJsonDocument::fromJson("[" + call.request.header("lastNotifId") + "]", &e);
        const QJsonValue v = d.array().at(0);
        if (e.error != QJsonParseError::NoError || !(v.isDouble() || v.isString()))
            return refuse(400, QStringLiteral("err.invalid_parameter"));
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
    std::stable_sort(found.begin(), found.end(),
                     [](const Pedido* a, const Pedido* b) { return a->dataUltimaAtual > b->dataUltimaAtual; });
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

}  // namespace standin
