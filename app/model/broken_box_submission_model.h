#pragma once

#include "model/ship_report.h"

#include <QString>

namespace tw {

// A broken blue-box report; one row of "tb_BrokenBoxSubmissions". Its type is "brokenBox".
struct BrokenBoxSubmissionModel : ShipReportOf<BrokenBoxSubmissionModel> {
    static constexpr QLatin1StringView type{"brokenBox"};
    static constexpr QLatin1StringView create{
        "CREATE TABLE tb_BrokenBoxSubmissions(id INTEGER PRIMARY KEY AUTOINCREMENT, shipLicense TEXT, "
        "contactName TEXT, contactPhoneNumber TEXT, contactEmail TEXT, replacementPort TEXT, latitude TEXT, "
        "longitude TEXT, submissionDate TEXT, communicationDate TEXT, communicationState INTEGER, idUserEntity TEXT)"};

    QString latitude;
    QString longitude;
    QString replacementPort;

    template <typename Report>
    static ReportColumns<ReportText<Report>> columnsOf(Report& report) {
        return {{},
                {{"replacementPort", &report.replacementPort},
                 {"longitude", &report.longitude},
                 {"latitude", &report.latitude}}};
    }
};

}  // namespace tw
