#include "model/broken_box_submission_model.h"

#include "utils/stored_row.h"

namespace tw {

json::Object BrokenBoxSubmissionModel::toJson() const {
    return {{QStringLiteral("shipLicense"), shipLicense},
            {QStringLiteral("contactName"), contactName},
            {QStringLiteral("contactPhoneNumber"), contactPhoneNumber},
            {QStringLiteral("contactEmail"), contactEmail},
            {QStringLiteral("replacementPort"), replacementPort},
            {QStringLiteral("longitude"), longitude},
            {QStringLiteral("latitude"), latitude},
            {QStringLiteral("submissionDate"), submissionDate},
            {QStringLiteral("communicationDate"), communicationDate},
            {QStringLiteral("communicationState"), communicationState},
            {QStringLiteral("idUserEntity"), idUserEntity}};
}

BrokenBoxSubmissionModel BrokenBoxSubmissionModel::fromRow(const QVariantMap& row) {
    const QMetaType text = QMetaType::fromType<QString>();
    const auto read = [&](const char* column) { return storedValue(row, QString::fromLatin1(column), text).toString(); };
    BrokenBoxSubmissionModel record;
    record.id = storedValue(row, QStringLiteral("id"), QMetaType::fromType<qlonglong>()).toLongLong();
    record.shipLicense = read("shipLicense");
    record.contactName = read("contactName");
    record.contactPhoneNumber = read("contactPhoneNumber");
    record.contactEmail = read("contactEmail");
    record.replacementPort = read("replacementPort");
    record.latitude = read("latitude");
    record.longitude = read("longitude");
    record.submissionDate = read("submissionDate");
    record.communicationDate = read("communicationDate");
    record.communicationState =
        int(storedValue(row, QStringLiteral("communicationState"), QMetaType::fromType<qlonglong>()).toLongLong());
    record.idUserEntity = read("idUserEntity");
    return record;
}

}  // namespace tw
