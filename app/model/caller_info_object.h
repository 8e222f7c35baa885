#pragma once

#include "utils/json_text.h"

#include <QString>

namespace tw {

// The caller record sent as JSON text in the header "callerinfo".
struct CallerInfoObject {
    QString idUserEntity;
    QString userName;
    QString language;
    QString systemId;
    QString timestampMillis;
    QString systemUUID;

    // The members in the order the backend expects them.
    json::Object toJson() const;
};

}  // namespace tw
