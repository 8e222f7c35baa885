#pragma once

#include "model/ship_report.h"

#include <QString>

namespace tw {

// A deep-sea capture report; one row of "tb_DeepSeaCaptureSubmissions". Its type is "capture".
struct ReportedCaptureModel : ShipReportOf<ReportedCaptureModel> {
    static constexpr QLatin1StringView type{"capture"};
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

    template <typename Capture>
    static ReportColumns<ReportText<Capture>> columnsOf(Capture& capture) {
        return {{{"captureId", &capture.captureId}},
                {{"departurePort", &capture.departurePort},
                 {"departureDate", &capture.departureDate},
                 {"arrivalPort", &capture.arrivalPort},
                 {"arrivalDate", &capture.arrivalDate},
                 {"arrivalTime", &capture.arrivalTime}}};
    }
};

}  // namespace tw
