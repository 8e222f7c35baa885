#pragma once

#include "utils/json_text.h"

#include <QJsonObject>
#include <QString>
#include <QVariantMap>

namespace tw {

// The backend's application parameters; the one row of "tb_appParameters".
struct AppParametersObject {
    static constexpr QLatin1StringView create{
        "CREATE TABLE tb_appParameters(id INTEGER PRIMARY KEY AUTOINCREMENT, maxRegisterValidDays INTEGER, "
        "maxAppThreads INTEGER, txtOperRegistration TEXT)"};

    int maxRegisterValidDays = 0;
    int maxAppThreads = 0;
    QString txtOperRegistration;

    // Reads the object under "resultData", which must be present.
    static AppParametersObject fromJson(const QJsonObject& object);
    // Reads a stored row; a missing value or one of another type throws AppException.
    static AppParametersObject fromRow(const QVariantMap& row);
    json::Object toJson() const;
};

}  // namespace tw
