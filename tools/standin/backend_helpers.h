// Small helpers shared by the stand-in backend's files.
#pragma once

#include "http_server.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

namespace standin {

// One line on standard output, flushed: the run script and the tests read it as it comes.
void say(const QString& line);

// The string member, or fallback when it is missing or not a string.
QString str(const QJsonObject& o, const char* key, const QString& fallback = QString());

// A JSON request header: the document, or an error text.
bool jsonHeader(const HttpRequest& request, const char* name, QJsonDocument* out, QString* error);

}  // namespace standin
