// Seeds the real database file with stored requests for the Requests tab's tests.
#pragma once

#include "../documentLists/document_seed.h"

namespace tw::test {

struct SeedRequest {
    QString number;
    QString category;
    QString type;
    QString state;
    QString submitted;
    QString link = QStringLiteral("https://quaynet.example/pedidos/1");
    QString user = QStringLiteral("10231");
    QString updated = QStringLiteral("2025-03-12T09:05:00");
};

inline void seedRequests(const QList<SeedRequest>& requests) {
    Batch batch;
    batch.remove(QStringLiteral("tb_pedidoDetails"));
    for (const auto& r : requests)
        batch.insert(QStringLiteral("tb_pedidoDetails"), asRow({{QStringLiteral("pedidoCategoria"), r.category},
                                                                {QStringLiteral("pedidoDataSubmissao"), r.submitted},
                                                                {QStringLiteral("pedidoDataUltimaAtual"), r.updated},
                                                                {QStringLiteral("pedidoEstado"), r.state},
                                                                {QStringLiteral("pedidoLink"), r.link},
                                                                {QStringLiteral("pedidoNum"), r.number},
                                                                {QStringLiteral("pedidoTipo"), r.type},
                                                                {QStringLiteral("idUserEntity"), r.user}}));
    runTask(seedDatabase()->commit(batch));
}

// Four requests of the signed-in user and one of another user, in this order.
inline QList<SeedRequest> standardRequests() {
    return {
        {QStringLiteral("P-2025-001"), QStringLiteral("Licenciamento"), QStringLiteral("Licença de pesca"),
         QStringLiteral("Em Análise"), QStringLiteral("2025-03-10T08:00:00")},
        {QStringLiteral("P-2025-002"), QStringLiteral("Licenciamento"), QStringLiteral("Vistoria"),
         QStringLiteral("Concluído"), QStringLiteral("2025-03-09T23:59:59")},
        {QStringLiteral("C-2025-003"), QStringLiteral("Certificação"), QStringLiteral("Cédula marítima"),
         QStringLiteral("em análise"), QStringLiteral("2025-03-11T12:00:00")},
        {QStringLiteral("P-2025-004"), QStringLiteral("licenciamento"), QStringLiteral("licença de pesca"),
         QStringLiteral("Concluído"), QStringLiteral("2025-03-10T00:00:00")},
        {QStringLiteral("X-9"),
         QStringLiteral("Alheia"),
         QStringLiteral("Alheio"),
         QStringLiteral("Alheio"),
         QStringLiteral("2025-03-10T00:00:00"),
         {},
         QStringLiteral("999")},
    };
}

}  // namespace tw::test
