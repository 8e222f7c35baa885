#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

#include <limits>
#include <optional>

namespace tw::json {

// Reads the fields of one JSON object by the records' rule: an absent or null key gives the
// default; a present value of another JSON type throws AppException (a type error), so that
// no partial record is delivered.
class Reader {
public:
    explicit Reader(QJsonObject object) : object_(std::move(object)) {}
    // The element of an array or a member, which must be an object.
    static QJsonObject asObject(const QJsonValue& value, QStringView what);

    QString text(QStringView key, const QString& fallback = {}) const;
    // A text that is kept in secure storage: longer than kMaxStoredTextBytes in UTF-8 fails.
    QString storedText(QStringView key) const;
    qint64 integer(QStringView key, qint64 fallback = 0) const;
    int int32(QStringView key, int fallback = 0) const;
    bool boolean(QStringView key, bool fallback = false) const;
    // 0 when absent or null, otherwise 1 unless the value is the literal false.
    int flag(QStringView key) const;
    std::optional<QJsonArray> array(QStringView key) const;
    std::optional<Reader> object(QStringView key) const;

    // The same reads where an absent or null value also fails.
    Reader requiredObject(QStringView key) const;
    QString requiredText(QStringView key) const;
    QString requiredStoredText(QStringView key) const;
    qint64 requiredInteger(QStringView key) const;
    // Beyond 32 bits fails rather than being cut.
    int requiredInt32(QStringView key) const;

    // No text the backend gives to keep in secure storage comes near this.
    static constexpr qsizetype kMaxStoredTextBytes = 64 * 1024;

private:
    // The value, or nothing when absent or null.
    std::optional<QJsonValue> present(QStringView key) const;
    QJsonValue required(QStringView key) const;
    QJsonObject object_;
};

}  // namespace tw::json
