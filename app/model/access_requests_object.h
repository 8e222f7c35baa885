#pragma once

#include "model/typed_document.h"
#include "utils/json_text.h"

#include <QString>
#include <QVariantMap>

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

    // A stored row: docEstado must be an integer and the five texts must be texts.
    static AccessRequestsObject fromRow(const QVariantMap& row);
    json::Object toJson() const;
};

}  // namespace tw
