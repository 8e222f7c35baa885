#include "model/caller_info_object.h"

namespace tw {

json::Object CallerInfoObject::toJson() const {
    return {{QStringLiteral("idUserEntity"), idUserEntity},
            {QStringLiteral("userName"), userName},
            {QStringLiteral("language"), language},
            {QStringLiteral("systemId"), systemId},
            {QStringLiteral("timestampMillis"), timestampMillis},
            {QStringLiteral("systemUUID"), systemUUID}};
}

}  // namespace tw
