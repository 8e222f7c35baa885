#pragma once

#include <QMetaType>
#include <QString>
#include <QVariantMap>

namespace tw {

// The value of a column of a stored row, which must hold that type (INTEGER reads as qlonglong,
// TEXT as QString); a missing column, a NULL or another type throws AppException, so that no
// partial record is built.
QVariant storedValue(const QVariantMap& row, const QString& column, QMetaType type);

}  // namespace tw
