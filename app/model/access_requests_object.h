#pragma once

#include "model/typed_document.h"
#include "utils/json_text.h"

#include <QString>

namespace tw {

// An access request to another party's document; one row of "tb_accessRequests".
struct AccessRequestsObject : TypedDocument {
    static constexpr QLatin1StringView create{
        "CREATE TABLE tb_accessRequests(id INTEGER PRIMARY KEY AUTOINCREMENT, docEstado INTEGER, "
        "docDataPedido TEXT, docNomeTitular TEXT, docNum TEXT, docTipo TEXT, idUserEntity TEXT)"};

    int docEstado = 0;
    QString docDataPedido;
    QString docNomeTitular;
    QString docNum;
    QString idUserEntity;

    json::Object toJson() const;
};

}  // namespace tw
