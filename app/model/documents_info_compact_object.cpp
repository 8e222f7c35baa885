#include "model/documents_info_compact_object.h"

namespace tw {

json::Object DocumentsInfoCompactObject::toJson() const {
    return {{QStringLiteral("docNum"), docNum}, {QStringLiteral("docDataUltimaAtual"), docDataUltimaAtual}};
}

}  // namespace tw
