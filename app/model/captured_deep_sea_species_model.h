#pragma once

#include "utils/json_text.h"

#include <QString>

namespace tw {

// One species line of a capture report; one row of "tb_CapturedDeepSeaSpecies".
struct CapturedDeepSeaSpeciesModel {
    static constexpr QLatin1StringView create{
        "CREATE TABLE tb_CapturedDeepSeaSpecies(id INTEGER PRIMARY KEY AUTOINCREMENT, deepSeaSpeciesName TEXT, "
        "captureZone TEXT, onBoardQuantity TEXT, unloadQuantity TEXT, reportedCaptureId TEXT, idUserEntity TEXT)"};

    QString deepSeaSpeciesName;
    QString captureZone;
    QString onBoardQuantity;
    QString unloadQuantity;
    QString reportedCaptureId;  // the captureId of its report
    QString idUserEntity;

    json::Object toJson() const;
};

}  // namespace tw
