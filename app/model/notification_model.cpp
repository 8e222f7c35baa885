#include "model/notification_model.h"

#include "utils/json_reader.h"

namespace tw {

NotificationModel NotificationModel::fromJson(const QJsonObject& object) {
    const json::Reader reader(object);
    NotificationModel record;
    record.notifData = reader.text(u"notifData");
    record.notifId = reader.integer(u"notifId");
    record.notifTexto = reader.text(u"notifTexto");
    record.notifTitulo = reader.text(u"notifTitulo");
    record.notifTpDesc = reader.text(u"notifTpDesc");
    return record;
}

}  // namespace tw
