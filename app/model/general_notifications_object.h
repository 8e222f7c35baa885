#pragma once

#include <QString>

namespace tw {

// A notification as the notifications list holds it.
struct GeneralNotificationsObject {
    QString notifData;
    QString notifTexto;
    QString notifTitulo;
    QString notifTpDesc;
    qint64 notifId = 0;
    bool notifRead = false;  // the user has opened it
};

}  // namespace tw
