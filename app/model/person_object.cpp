#include "model/person_object.h"

namespace tw {

json::Object PersonObject::toJson() const {
    return {{QStringLiteral("recentUserName"), name},
            {QStringLiteral("recentUserNif"), nif},
            {QStringLiteral("idUserEntity"), idUserEntity}};
}

}  // namespace tw
