#include "model/request_crit_object.h"

namespace tw {

json::Object RequestCritObject::toJson() const {
    return {{QStringLiteral("pedStartDate"), pedStartDate}, {QStringLiteral("pedEndDate"), pedEndDate}};
}

}  // namespace tw
