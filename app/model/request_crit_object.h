#pragma once

#include "utils/json_text.h"

#include <QString>

namespace tw {

// The period of the requests asked for, sent in the header "pedidoCrit".
struct RequestCritObject {
    QString pedStartDate;
    QString pedEndDate;

    json::Object toJson() const;
};

}  // namespace tw
