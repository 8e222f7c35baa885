#pragma once

#include "model/notification_object.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>

namespace tw {

// The backend's latest notifications.
QCoro::Task<NotificationObject> getNotificationsData(QPointer<QObject> context);

}  // namespace tw
