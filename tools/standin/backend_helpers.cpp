#include "backend_helpers.h"

#include <cstdio>

namespace standin {

void say(const QString& line) {
    std::fputs(line.toUtf8().constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

QString str(const QJsonObject& o, const char* key, const QString& fallback) {
    const QJsonValue v = o.value(QLatin1String(key));
    return v.isString() ? v.toString() : fallback;
}

bool jsonHeader(const HttpRequest& request, const char* name, QJsonDocument* out, QString* error) {
    if (!request.hasHeader(name)) {
        *error = QStringLiteral("err.missing_parameter");
        return false;
    }
    QJsonParseError parseError;
    *out = QJsonDocument::fromJson(request.header(name), &parseError);
    if (parseError.error != QJsonParseError::NoError || out->isNull()) {
        *error = QStringLiteral("err.invalid_parameter");
        return false;
    }
    return true;
}

}  // namespace standin
