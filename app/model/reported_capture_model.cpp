#include "model/reported_capture_model.h"

#include "utils/stored_row.h"

namespace tw {

json::Object ReportedCaptureModel::toJson() const {
    return {{QStringLiteral("captureId"), captureId},
            {QStringLiteral("shipLicense"), shipLicense},
            {QStringLiteral("contactName"), contactName},
            {QStringLiteral("contactPhoneNumber"), contactPhoneNumber},
            {QStringLiteral("contactEmail"), contactEmail},
            {QStringLiteral("departurePort"), departurePort},
            {QStringLiteral("departureDate"), departureDate},
            {QStringLiteral("arrivalPort"), arrivalPort},
            {QStringLiteral("arrivalDate"), arrivalDate},
            {QStringLiteral("arrivalTime"), arrivalTime},
            {QStringLiteral("submissionDate"), submissionDate},
            {QStringLiteral("communicationDate"), communicationDate},
            {QStringLiteral("communicationState"), communicationState},
            {QStringLiteral("idUserEntity"), idUserEntity}};
}

ReportedCaptureModel ReportedCaptureModel::fromRow(const QVariantMap& row) {
    const QMetaType text = QMetaType::fromType<QString>();
    const auto read = [&](const char* column) { return storedValue(row, QString::fromLatin1(column), text).toString(); };
    ReportedCaptureModel record;
    record.id = storedValue(row, QStringLiteral("id"), QMetaType::fromType<qlonglong>()).toLongLong();
    record.captureId = read("captureId");
    record.shipLicense = read("shipLicense");
    record.contactName = read("contactName");
    record.contactPhoneNumber = read("contactPhoneNumber");
    record.contactEmail = read("contactEmail");
    record.departurePort = read("departurePort");
    record.departureDate = read("departureDate");
    record.arrivalPort = read("arrivalPort");
    record.arrivalDate = read("arrivalDate");
    record.arrivalTime = read("arrivalTime");
    record.submissionDate = read("submissionDate");
    record.communicationDate = read("communicationDate");
    record.communicationState =
        int(storedValue(row, QStringLiteral("communicationState"), QMetaType::fromType<qlonglong>()).toLongLong());
    record.idUserEntity = read("idUserEntity");
    return record;
}

}  // namespace tw
