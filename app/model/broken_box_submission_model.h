#pragma once

#include "model/ship_report.h"
#include "utils/json_text.h"

#include <QString>
#include <QVariantMap>

namespace tw {

// A broken blue-box report; one row of "tb_BrokenBoxSubmissions". Its type is "brokenBox".
struct BrokenBoxSubmissionModel : ShipReport {
    static constexpr QLatin1StringView create{
        "CREATE TABLE tb_BrokenBoxSubmissions(id INTEGER PRIMARY KEY AUTOINCREMENT, shipLicense TEXT, "
        "contactName TEXT, contactPhoneNumber TEXT, contactEmail TEXT, replacementPort TEXT, latitude TEXT, "
        "longitude TEXT, submissionDate TEXT, communicationDate TEXT, communicationState INTEGER, idUserEntity TEXT)"};

    QString latitude;
    QString longitude;
    QString replacementPort;

    json::Object toJson() const;
    // A stored row; a column missing or of another type throws AppException.
    static BrokenBoxSubmissionModel fromRow(const QVariantMap& row);
    BrokenBoxSubmissionModel() { communicationType = QStringLiteral("brokenBox"); }
};

}  // namespace tw
