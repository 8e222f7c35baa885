#pragma once

#include <QJsonObject>
#include <QString>

namespace tw {

// One notification of the backend's latest-notifications list.
struct NotificationModel {
    QString notifData;
    qint64 notifId = 0;
    QString notifTexto;
    QString notifTitulo;
    QString notifTpDesc;

    static NotificationModel fromJson(const QJsonObject& object);
};

}  // namespace tw
