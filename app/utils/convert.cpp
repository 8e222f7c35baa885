#include "utils/convert.h"

#include "utils/console.h"

namespace tw {

namespace {
QString formatted(const std::optional<QDateTime>& date, const QString& format) {
    return date ? date->toString(format) : QStringLiteral("N/A");
}

QString capitalised(const QString& word) { return word.left(1).toUpper() + word.mid(1); }
}  // namespace

QString MyConvert::formatDateDash(const std::optional<QDateTime>& date) {
    return formatted(date, QStringLiteral("dd-MM-yyyy"));
}

QString MyConvert::formatDateSlash(const std::optional<QDateTime>& date) {
    return formatted(date, QStringLiteral("dd/MM/yyyy"));
}

QString MyConvert::formatTime(const std::optional<QDateTime>& date) { return formatted(date, QStringLiteral("HH:mm")); }

std::optional<QDateTime> MyConvert::parseDate(const QString& text) {
    QString iso = text.trimmed();
    if (iso.size() > 10 && iso[10] == u' ') iso[10] = u'T';
    const QDateTime date = QDateTime::fromString(iso, Qt::ISODateWithMs);
    if (!date.isValid()) {
        console::printLine(QStringLiteral("FormatException: Invalid date format ") + text);
        return std::nullopt;
    }
    return date;
}

QString MyConvert::formatUserName(const QString& name) {
    if (!name.contains(u' ')) return name;
    const QString lower = name.toLower();
    const QString first = lower.left(lower.indexOf(u' '));
    const QString last = lower.mid(lower.lastIndexOf(u' ') + 1);
    if (first.isEmpty() || last.isEmpty()) {
        console::printLine(QStringLiteral("RangeError: the name begins or ends with a blank"));
        return QString();
    }
    return capitalised(first) + u' ' + capitalised(last);
}

QString MyConvert::formatName(const QString& name) {
    QString text = name.toLower();
    for (qsizetype i = 0; i < text.size(); ++i)
        if (i == 0 || text[i - 1] == u' ') text[i] = text[i].toUpper();
    return text;
}

QString MyConvert::formatNif(const QString& nif) {
    QString grouped;
    for (qsizetype i = 0; i < nif.size(); ++i) {
        grouped += nif[i];
        if ((i + 1) % 3 == 0) grouped += u' ';
    }
    while (grouped.endsWith(u' ')) grouped.chop(1);
    return grouped;
}

}  // namespace tw
