#include "model/reported_capture_model.h"

namespace tw {

json::Object ReportedCaptureModel::toJson() const {
    return json::Object{{QStringLiteral("captureId"), captureId}} + contactColumns() +
           json::Object{{QStringLiteral("departurePort"), departurePort},
                        {QStringLiteral("departureDate"), departureDate},
                        {QStringLiteral("arrivalPort"), arrivalPort},
                        {QStringLiteral("arrivalDate"), arrivalDate},
                        {QStringLiteral("arrivalTime"), arrivalTime}} +
           sendingColumns();
}

ReportedCaptureModel ReportedCaptureModel::fromRow(const QVariantMap& row) {
    ReportedCaptureModel record;
    record.readContactColumns(row);
    record.captureId = textColumn(row, "captureId");
    record.departurePort = textColumn(row, "departurePort");
    record.departureDate = textColumn(row, "departureDate");
    record.arrivalPort = textColumn(row, "arrivalPort");
    record.arrivalDate = textColumn(row, "arrivalDate");
    record.arrivalTime = textColumn(row, "arrivalTime");
    record.readSendingColumns(row);
    return record;
}

}  // namespace tw
