#include "model/ship_report.h"

#include "utils/stored_row.h"

namespace tw {

namespace {

// A text column of a stored row; missing or of another type, it throws AppException.
QString textColumn(const QVariantMap& row, const char* column) {
    return storedValue(row, QString::fromLatin1(column), QMetaType::fromType<QString>()).toString();
}

json::Object textColumns(const std::vector<std::pair<const char*, const QString*>>& columns) {
    json::Object object;
    for (const auto& [name, field] : columns) object.append({QString::fromLatin1(name), *field});
    return object;
}

void readTextColumns(const QVariantMap& row, const std::vector<std::pair<const char*, QString*>>& columns) {
    for (const auto& [name, field] : columns) *field = textColumn(row, name);
}

}  // namespace

json::Object ShipReport::rowColumns(const ReportColumns<const QString>& own) const {
    const json::Object contact{{QStringLiteral("shipLicense"), shipLicense},
                               {QStringLiteral("contactName"), contactName},
                               {QStringLiteral("contactPhoneNumber"), contactPhoneNumber},
                               {QStringLiteral("contactEmail"), contactEmail}};
    const json::Object sending{{QStringLiteral("submissionDate"), submissionDate},
                               {QStringLiteral("communicationDate"), communicationDate},
                               {QStringLiteral("communicationState"), communicationState},
                               {QStringLiteral("idUserEntity"), idUserEntity}};
    return textColumns(own.leading) + contact + textColumns(own.middle) + sending;
}

void ShipReport::readRowColumns(const QVariantMap& row, const ReportColumns<QString>& own) {
    id = storedValue(row, QStringLiteral("id"), QMetaType::fromType<qlonglong>()).toLongLong();
    shipLicense = textColumn(row, "shipLicense");
    contactName = textColumn(row, "contactName");
    contactPhoneNumber = textColumn(row, "contactPhoneNumber");
    contactEmail = textColumn(row, "contactEmail");
    readTextColumns(row, own.leading);
    readTextColumns(row, own.middle);
    submissionDate = textColumn(row, "submissionDate");
    communicationDate = textColumn(row, "communicationDate");
    communicationState =
        int(storedValue(row, QStringLiteral("communicationState"), QMetaType::fromType<qlonglong>()).toLongLong());
    idUserEntity = textColumn(row, "idUserEntity");
}

}  // namespace tw
