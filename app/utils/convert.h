#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

namespace tw {

// Texts that screens show for dates, names and tax numbers.
class MyConvert {
public:
    // "dd-MM-yyyy", or "N/A" for nothing.
    static QString formatDateDash(const std::optional<QDateTime>& date);
    // "dd/MM/yyyy", or "N/A" for nothing.
    static QString formatDateSlash(const std::optional<QDateTime>& date);
    // "HH:mm", or "N/A" for nothing.
    static QString formatTime(const std::optional<QDateTime>& date);
    // An ISO 8601 date, optionally with a time and a zone; local time without a zone.
    static std::optional<QDateTime> parseDate(const QString& text);
    // First and last word of a full name, capitalised.
    static QString formatUserName(const QString& name);
    // Title case.
    static QString formatName(const QString& name);
    // Groups of three characters.
    static QString formatNif(const QString& nif);
};

}  // namespace tw
