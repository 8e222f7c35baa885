#include "data_ref/list_notifs_latest_ref.h"

#include "data_ref/backend_call.h"
#include "utils/app_error.h"
#include "utils/console.h"
#include "utils/constants.h"

namespace tw {

QCoro::Task<NotificationObject> getNotificationsData(QPointer<QObject> context) {
    console::printLine(QStringLiteral("CALL SERVIÇO getNotificationsData"));
    // The backend expects this fixed starting id.
    const Headers headers{{QStringLiteral("lastNotifId"), QStringLiteral("231656")}};
    const RestResponse response = co_await backend::call(headers, endpoints::listNotifLatest(), context);
    if (!response.isSuccess()) throw AppException(backend::refusedWithStatus(response));
    co_return backend::decode<NotificationObject>(response);
}

}  // namespace tw
