#include "utils/stored_row.h"

#include "utils/app_error.h"

namespace tw {

QVariant storedValue(const QVariantMap& row, const QString& column, QMetaType type) {
    const QVariant value = row.value(column);
    if (value.metaType() != type)
        throw AppException(QStringLiteral("TypeError: the stored \"%1\" is missing or of another type").arg(column));
    return value;
}

}  // namespace tw
