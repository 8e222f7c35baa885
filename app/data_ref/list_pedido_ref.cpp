#include "data_ref/list_pedido_ref.h"

#include "data_ref/backend_call.h"
#include "utils/app_error.h"
#include "utils/console.h"
#include "utils/constants.h"

namespace tw {

QCoro::Task<RequestDetailsObject> getListPedidoData(QPointer<QObject> context, RequestCritObject criteria) {
    console::printLine(QStringLiteral("CALL SERVIÇO getListPedidoData"));
    const Headers headers{{QStringLiteral("pedidoCrit"), QString::fromUtf8(json::write(criteria.toJson()))}};
    const RestResponse response = co_await backend::call(headers, endpoints::listPedido(), context);
    if (!response.isSuccess()) throw AppException(QString(backend::kRefused));
    co_return backend::decode<RequestDetailsObject>(response);
}

}  // namespace tw
