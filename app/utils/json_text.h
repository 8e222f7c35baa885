#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QVariant>

#include <utility>

namespace tw::json {

// A JSON object that keeps its members in the order they were added. QJsonObject sorts its
// keys, which the backend's header values and the table rows must not have.
using Object = QList<std::pair<QString, QVariant>>;

// Compact JSON text (no blanks between tokens) of a value: null, bool, integer, double, text,
// a list (QVariantList, QStringList) or an Object held in the variant. Texts are escaped, so a
// quote in a value cannot change the structure.
QByteArray write(const QVariant& value);
QByteArray write(const Object& object);

// The member of an Object by key, or an invalid variant.
QVariant valueOf(const Object& object, QStringView key);

// Parses an answer body: it must be valid UTF-8 holding one JSON object. Throws AppException.
QJsonObject parseObject(const QByteArray& body);

}  // namespace tw::json

Q_DECLARE_METATYPE(tw::json::Object)
