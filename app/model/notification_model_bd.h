#pragma once

#include <QString>

namespace tw {

// The table of notifications already received and their read state. Its rows are written
// from a literal map by the notifications feature; it has no key column.
struct NotificationModelBD {
    static constexpr QLatin1StringView create{
        "CREATE TABLE tb_notifications(notifId INTEGER, notifData TEXT, notifRead INTEGER, idUserEntity TEXT)"};
};

}  // namespace tw
