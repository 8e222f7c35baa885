#include "model/documents_share_info_object.h"

namespace tw {

json::Object DocumentsShareInfoObject::toJson() const {
    return {{QStringLiteral("docId"), docId},
            {QStringLiteral("sharedWithPersonNif"), sharedWithPersonNif},
            {QStringLiteral("sharingStartDate"), sharingStartDate},
            {QStringLiteral("sharingEndDate"), sharingEndDate},
            {QStringLiteral("flagMayBeShared"), flagMayBeShared}};
}

}  // namespace tw
