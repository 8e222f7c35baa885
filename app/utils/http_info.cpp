#include "utils/http_info.h"

namespace tw {

QString HttpInfo::toString() const {
    return method + QStringLiteral(": ") + path + QStringLiteral("  --- cached:") +
           (cached ? QStringLiteral("true") : QStringLiteral("false"));
}

}  // namespace tw
