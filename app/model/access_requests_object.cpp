#include "model/access_requests_object.h"

#include "utils/stored_row.h"

namespace tw {

AccessRequestsObject AccessRequestsObject::fromRow(const QVariantMap& row) {
    const QMetaType text = QMetaType::fromType<QString>();
    AccessRequestsObject record;
    record.docEstado =
        int(storedValue(row, QStringLiteral("docEstado"), QMetaType::fromType<qlonglong>()).toLongLong());
    record.docDataPedido = storedValue(row, QStringLiteral("docDataPedido"), text).toString();
    record.docNomeTitular = storedValue(row, QStringLiteral("docNomeTitular"), text).toString();
    record.docNum = storedValue(row, QStringLiteral("docNum"), text).toString();
    record.docTipo = storedValue(row, QStringLiteral("docTipo"), text).toString();
    record.idUserEntity = storedValue(row, QStringLiteral("idUserEntity"), text).toString();
    return record;
}

json::Object AccessRequestsObject::toJson() const {
    return {{QStringLiteral("docEstado"), docEstado},
            {QStringLiteral("docDataPedido"), docDataPedido},
            {QStringLiteral("docNomeTitular"), docNomeTitular},
            {QStringLiteral("docNum"), docNum},
            {QStringLiteral("docTipo"), docTipo},
            {QStringLiteral("idUserEntity"), idUserEntity}};
}

}  // namespace tw
