#pragma once

#include "model/list_envelope.h"
#include "model/notification_model.h"

namespace tw {

// The answer of the latest-notifications list.
using CountNotificationModel = RecordCount;
using NotificationObject = ListEnvelope<NotificationModel>;

}  // namespace tw
