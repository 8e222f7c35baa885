#include "model/ship_report.h"

#include "utils/stored_row.h"

namespace tw {

json::Object ShipReport::contactColumns() const {
    return {{QStringLiteral("shipLicense"), shipLicense},
            {QStringLiteral("contactName"), contactName},
            {QStringLiteral("contactPhoneNumber"), contactPhoneNumber},
            {QStringLiteral("contactEmail"), contactEmail}};
}

json::Object ShipReport::sendingColumns() const {
    return {{QStringLiteral("submissionDate"), submissionDate},
            {QStringLiteral("communicationDate"), communicationDate},
            {QStringLiteral("communicationState"), communicationState},
            {QStringLiteral("idUserEntity"), idUserEntity}};
}

QString ShipReport::textColumn(const QVariantMap& row, const char* column) {
    return storedValue(row, QString::fromLatin1(column), QMetaType::fromType<QString>()).toString();
}

void ShipReport::readContactColumns(const QVariantMap& row) {
    id = storedValue(row, QStringLiteral("id"), QMetaType::fromType<qlonglong>()).toLongLong();
    shipLicense = textColumn(row, "shipLicense");
    contactName = textColumn(row, "contactName");
    contactPhoneNumber = textColumn(row, "contactPhoneNumber");
    contactEmail = textColumn(row, "contactEmail");
}

void ShipReport::readSendingColumns(const QVariantMap& row) {
    submissionDate = textColumn(row, "submissionDate");
    communicationDate = textColumn(row, "communicationDate");
    communicationState =
        int(storedValue(row, QStringLiteral("communicationState"), QMetaType::fromType<qlonglong>()).toLongLong());
    idUserEntity = textColumn(row, "idUserEntity");
}

}  // namespace tw
