#include "model/general_order_object.h"

#include "utils/app_error.h"

namespace tw {

namespace {
QString storedText(const QVariantMap& row, const char* column) {
    const QVariant value = row.value(QLatin1StringView(column));
    if (value.typeId() != QMetaType::QString)
        throw AppException(QStringLiteral("TypeError: the stored \"%1\" is missing or of another type")
                               .arg(QLatin1StringView(column)));
    return value.toString();
}
}  // namespace

GeneralOrderObject GeneralOrderObject::fromRow(const QVariantMap& row) {
    GeneralOrderObject request;
    request.pedidoCategoria = storedText(row, "pedidoCategoria");
    request.pedidoDataSubmissao = storedText(row, "pedidoDataSubmissao");
    request.pedidoDataUltimaAtual = storedText(row, "pedidoDataUltimaAtual");
    request.pedidoEstado = storedText(row, "pedidoEstado");
    request.pedidoLink = storedText(row, "pedidoLink");
    request.pedidoNum = storedText(row, "pedidoNum");
    request.pedidoTipo = storedText(row, "pedidoTipo");
    return request;
}

}  // namespace tw
