#pragma once

#include "model/request_crit_object.h"
#include "model/request_details_object.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>

namespace tw {

// The user's requests ("pedidos") of a period.
QCoro::Task<RequestDetailsObject> getListPedidoData(QPointer<QObject> context, RequestCritObject criteria);

}  // namespace tw
