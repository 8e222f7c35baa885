#include "model/request_details_model.h"

#include "utils/json_reader.h"

namespace tw {

RequestDetailsModel RequestDetailsModel::fromJson(const QJsonObject& object) {
    const json::Reader reader(object);
    RequestDetailsModel record;
    record.pedidoCategoria = reader.text(u"pedidoCategoria");
    record.pedidoDataSubmissao = reader.text(u"pedidoDataSubmissao");
    record.pedidoDataUltimaAtual = reader.text(u"pedidoDataUltimaAtual");
    record.pedidoEstado = reader.text(u"pedidoEstado");
    record.pedidoLink = reader.text(u"pedidoLink");
    record.pedidoNum = reader.text(u"pedidoNum");
    record.pedidoTipo = reader.text(u"pedidoTipo");
    record.idUserEntity = reader.text(u"idUserEntity", QStringLiteral("-1"));
    return record;
}

json::Object RequestDetailsModel::toJson() const {
    return {{QStringLiteral("pedidoCategoria"), pedidoCategoria},
            {QStringLiteral("pedidoDataSubmissao"), pedidoDataSubmissao},
            {QStringLiteral("pedidoDataUltimaAtual"), pedidoDataUltimaAtual},
            {QStringLiteral("pedidoEstado"), pedidoEstado},
            {QStringLiteral("pedidoLink"), pedidoLink},
            {QStringLiteral("pedidoNum"), pedidoNum},
            {QStringLiteral("pedidoTipo"), pedidoTipo},
            {QStringLiteral("idUserEntity"), idUserEntity}};
}

}  // namespace tw
