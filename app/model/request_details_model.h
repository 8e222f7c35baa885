#pragma once

#include "utils/json_text.h"

#include <QJsonObject>
#include <QString>

namespace tw {

// One request ("pedido") of the user, as the backend sends it; one row of "tb_pedidoDetails".
struct RequestDetailsModel {
    static constexpr QLatin1StringView create{
        "CREATE TABLE tb_pedidoDetails(id INTEGER PRIMARY KEY AUTOINCREMENT, pedidoCategoria TEXT, "
        "pedidoDataSubmissao TEXT, pedidoDataUltimaAtual TEXT, pedidoEstado TEXT, pedidoLink TEXT, pedidoNum TEXT, "
        "pedidoTipo TEXT, idUserEntity TEXT)"};

    QString pedidoCategoria;
    QString pedidoDataSubmissao;
    QString pedidoDataUltimaAtual;
    QString pedidoEstado;
    QString pedidoLink;
    QString pedidoNum;
    QString pedidoTipo;
    QString idUserEntity = QStringLiteral("-1");

    static RequestDetailsModel fromJson(const QJsonObject& object);
    json::Object toJson() const;
};

}  // namespace tw
