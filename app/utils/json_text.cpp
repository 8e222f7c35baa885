#include "utils/json_text.h"

#include "utils/app_error.h"

#include <QJsonDocument>
#include <QRegularExpression>
#include <QStringDecoder>

namespace tw::json {

namespace {
bool isNumberCharacter(char c) {
    return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E';
}

// Qt's reader turns a number written with a fraction or an exponent into an integer when its
// value is whole (5.0 and 1e2 read as 5 and 100), while the records take as integers only the
// numbers written as integers. No record reads decimals, so each number written with a fraction
// or an exponent is handed on as one decimal that is never whole; the rest of the text is kept.
QByteArray keepDecimalsDecimal(const QByteArray& text) {
    static const QRegularExpression number(
        QRegularExpression::anchoredPattern(QStringLiteral(R"(-?(?:0|[1-9][0-9]*)(?:\.[0-9]+)?(?:[eE][+-]?[0-9]+)?)")));
    QByteArray result;
    result.reserve(text.size());
    bool inString = false;
    bool escaped = false;
    for (qsizetype i = 0; i < text.size();) {
        const char c = text[i];
        if (inString || c == '"') {
            if (escaped) escaped = false;
            else if (inString && c == '\\') escaped = true;
            else if (c == '"') inString = !inString;
            result += c;
            ++i;
            continue;
        }
        if (c != '-' && (c < '0' || c > '9')) {
            result += c;
            ++i;
            continue;
        }
        qsizetype end = i;
        while (end < text.size() && isNumberCharacter(text[end])) ++end;
        const QByteArray token = text.mid(i, end - i);
        const bool decimal = token.contains('.') || token.contains('e') || token.contains('E');
        result += decimal && number.match(QString::fromLatin1(token)).hasMatch() ? QByteArrayLiteral("0.5") : token;
        i = end;
    }
    return result;
}

QByteArray quoted(const QString& text) {
    // Qt's writer does the escaping; the array brackets around the one string are cut off.
    const QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return array.mid(1, array.size() - 2);
}
}  // namespace

QByteArray write(const Object& object) {
    QByteArray text = "{";
    for (const auto& [key, value] : object) {
        if (text.size() > 1) text += ',';
        text += quoted(key) + ':' + write(value);
    }
    return text + '}';
}

QByteArray write(const QVariant& value) {
    if (value.metaType() == QMetaType::fromType<Object>()) return write(value.value<Object>());
    if (value.isNull()) return "null";
    switch (value.typeId()) {
    case QMetaType::Bool: return value.toBool() ? "true" : "false";
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong: return QByteArray::number(value.toLongLong());
    case QMetaType::Double:
        return QJsonDocument(QJsonArray{value.toDouble()}).toJson(QJsonDocument::Compact).chopped(1).mid(1);
    case QMetaType::QString: return quoted(value.toString());
    case QMetaType::QStringList:
    case QMetaType::QVariantList: {
        QByteArray text = "[";
        for (const QVariant& item : value.toList()) {
            if (text.size() > 1) text += ',';
            text += write(item);
        }
        return text + ']';
    }
    default: throw AppException(QStringLiteral("Cannot write a value of type %1 as JSON").arg(value.typeName()));
    }
}

QVariant valueOf(const Object& object, QStringView key) {
    for (const auto& [name, value] : object)
        if (name == key) return value;
    return {};
}

QJsonObject parseObject(const QByteArray& body) {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(body);
    if (decoder.hasError()) throw AppException(QStringLiteral("FormatException: the answer is not valid UTF-8"));
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(keepDecimalsDecimal(text.toUtf8()), &error);
    if (error.error != QJsonParseError::NoError)
        throw AppException(QStringLiteral("FormatException: %1").arg(error.errorString()));
    if (!document.isObject()) throw AppException(QStringLiteral("FormatException: the answer is not a JSON object"));
    return document.object();
}

}  // namespace tw::json
