#include "model/access_requests_object.h"

namespace tw {

json::Object AccessRequestsObject::toJson() const {
    return {{QStringLiteral("docEstado"), docEstado},
            {QStringLiteral("docDataPedido"), docDataPedido},
            {QStringLiteral("docNomeTitular"), docNomeTitular},
            {QStringLiteral("docNum"), docNum},
            {QStringLiteral("docTipo"), docTipo},
            {QStringLiteral("idUserEntity"), idUserEntity}};
}

}  // namespace tw
