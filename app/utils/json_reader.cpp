#include "utils/json_reader.h"

#include "utils/app_error.h"

namespace tw::json {

namespace {
[[noreturn]] void typeError(QStringView key, QStringView expected) {
    throw AppException(QStringLiteral("TypeError: \"%1\" is not %2").arg(key, expected));
}

qint64 asInteger(const QJsonValue& value, QStringView key) {
    // Only a number written without fraction or exponent counts as an integer.
    const QVariant variant = value.toVariant();
    if (variant.typeId() != QMetaType::LongLong) typeError(key, u"an integer");
    return variant.toLongLong();
}

QString asText(const QJsonValue& value, QStringView key) {
    if (!value.isString()) typeError(key, u"a string");
    return value.toString();
}

QString storable(QString value, QStringView key) {
    if (value.toUtf8().size() > Reader::kMaxStoredTextBytes)
        throw AppException(QStringLiteral("\"%1\" is longer than %2 bytes").arg(key).arg(Reader::kMaxStoredTextBytes));
    return value;
}

int asInt32(qint64 value, QStringView key) {
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        typeError(key, u"a 32-bit integer");
    return int(value);
}
}  // namespace

QJsonObject Reader::asObject(const QJsonValue& value, QStringView what) {
    if (!value.isObject()) typeError(what, u"an object");
    return value.toObject();
}

std::optional<QJsonValue> Reader::present(QStringView key) const {
    const QJsonValue value = object_.value(key);
    if (value.isUndefined() || value.isNull()) return std::nullopt;
    return value;
}

QJsonValue Reader::required(QStringView key) const {
    if (auto value = present(key)) return *value;
    throw AppException(QStringLiteral("TypeError: \"%1\" is missing").arg(key));
}

QString Reader::text(QStringView key, const QString& fallback) const {
    const auto value = present(key);
    return value ? asText(*value, key) : fallback;
}

qint64 Reader::integer(QStringView key, qint64 fallback) const {
    const auto value = present(key);
    return value ? asInteger(*value, key) : fallback;
}

int Reader::int32(QStringView key, int fallback) const { return asInt32(integer(key, fallback), key); }

QString Reader::storedText(QStringView key) const { return storable(text(key), key); }

bool Reader::boolean(QStringView key, bool fallback) const {
    const auto value = present(key);
    if (!value) return fallback;
    if (!value->isBool()) typeError(key, u"a boolean");
    return value->toBool();
}

int Reader::flag(QStringView key) const {
    const auto value = present(key);
    if (!value) return 0;
    return value->isBool() && !value->toBool() ? 0 : 1;
}

std::optional<QJsonArray> Reader::array(QStringView key) const {
    const auto value = present(key);
    if (!value) return std::nullopt;
    if (!value->isArray()) typeError(key, u"an array");
    return value->toArray();
}

std::optional<Reader> Reader::object(QStringView key) const {
    const auto value = present(key);
    if (!value) return std::nullopt;
    return Reader(asObject(*value, key));
}

Reader Reader::requiredObject(QStringView key) const { return Reader(asObject(required(key), key)); }

QString Reader::requiredText(QStringView key) const { return asText(required(key), key); }

QString Reader::requiredStoredText(QStringView key) const { return storable(requiredText(key), key); }

qint64 Reader::requiredInteger(QStringView key) const { return asInteger(required(key), key); }

int Reader::requiredInt32(QStringView key) const { return asInt32(requiredInteger(key), key); }

}  // namespace tw::json
