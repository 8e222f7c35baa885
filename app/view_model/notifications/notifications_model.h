// The notifications: the backend's latest list, merged with the read marks kept in the local
// table "tb_notifications" for 60 days.
#pragma once

#include "model/general_notifications_object.h"
#include "model/notification_object.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>

#include <memory>

namespace tw::state {
class Store;
}

namespace tw::notifications {

class NotificationsModel {
public:
    virtual ~NotificationsModel() = default;
    // The backend's latest notifications; fails when the call does.
    virtual QCoro::Task<NotificationObject> displayData(QPointer<QObject> context) = 0;
    // Sets listNotifications to the backend's notifications, each read or unread as the table
    // says, and stores a mark for each new one; errors fail it and leave the list as it was.
    virtual QCoro::Task<> getNotifications(state::Store& ref, QList<std::shared_ptr<NotificationModel>> serverList) = 0;
    // Marks one notification of the user read in the table; fails with the database's error.
    virtual QCoro::Task<> updateNotificationReadState(state::Store& ref, qint64 notifId) = 0;
    virtual void setGenericRefObject(state::Store& ref, std::shared_ptr<GeneralNotificationsObject> notification) = 0;
};

class NotificationsImp final : public NotificationsModel {
public:
    QCoro::Task<NotificationObject> displayData(QPointer<QObject> context) override;
    QCoro::Task<> getNotifications(state::Store& ref, QList<std::shared_ptr<NotificationModel>> serverList) override;
    QCoro::Task<> updateNotificationReadState(state::Store& ref, qint64 notifId) override;
    void setGenericRefObject(state::Store& ref, std::shared_ptr<GeneralNotificationsObject> notification) override;
};

}  // namespace tw::notifications
