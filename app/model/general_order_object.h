#pragma once

#include <QString>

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
};

}  // namespace tw
