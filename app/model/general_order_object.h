#pragma once

#include <QString>
#include <QVariantMap>

namespace tw {

// A request as the requests list and its details hold it.
struct GeneralOrderObject {
    QString pedidoCategoria;
    QString pedidoDataSubmissao;
    QString pedidoDataUltimaAtual;
    QString pedidoEstado;
    QString pedidoLink;
    QString pedidoNum;
    QString pedidoTipo;

    // Reads a stored row of "tb_pedidoDetails"; a column that is missing, NULL or not a text
    // throws AppException naming it.
    static GeneralOrderObject fromRow(const QVariantMap& row);
};

}  // namespace tw
