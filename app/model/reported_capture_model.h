#pragma once

#include "model/ship_report.h"
#include "utils/json_text.h"

#include <QString>
#include <QVariantMap>

namespace tw {

// A deep-sea capture report; one row of "tb_DeepSeaCaptureSubmissions". Its type is "capture".
struct ReportedCaptureModel : ShipReport {
    static constexpr QLatin1StringView create{
        "CREATE TABLE tb_DeepSeaCaptureSubmissions(id INTEGER PRIMARY KEY AUTOINCREMENT, captureId TEXT, "
        "shipLicense TEXT, contactName TEXT, contactPhoneNumber TEXT, contactEmail TEXT, departurePort TEXT, "
        "departureDate TEXT, arrivalPort TEXT, arrivalDate TEXT, arrivalTime TEXT, submissionDate TEXT, "
        "communicationDate TEXT, communicationState INTEGER, idUserEntity TEXT)"};

    QString captureId;
    QString departurePort;
    QString departureDate;
    QString arrivalPort;
    QString arrivalDate;
    QString arrivalTime;

    json::Object toJson() const;
    // A stored row; a column missing or of another type throws AppException.
    static ReportedCaptureModel fromRow(const QVariantMap& row);
    ReportedCaptureModel() { communicationType = QStringLiteral("capture"); }
};

}  // namespace tw
