#include "model/app_parameters_object.h"

#include "utils/json_reader.h"
#include "utils/stored_row.h"

namespace tw {

AppParametersObject AppParametersObject::fromJson(const QJsonObject& object) {
    const json::Reader reader = json::Reader(object).requiredObject(u"resultData");
    AppParametersObject record;
    record.maxRegisterValidDays = reader.int32(u"maxRegisterValidDays");
    record.maxAppThreads = reader.int32(u"maxAppThreads");
    record.txtOperRegistration = reader.text(u"txtOperRegistration");
    return record;
}

AppParametersObject AppParametersObject::fromRow(const QVariantMap& row) {
    AppParametersObject record;
    const QMetaType integer = QMetaType::fromType<qlonglong>();
    record.maxRegisterValidDays = int(storedValue(row, QStringLiteral("maxRegisterValidDays"), integer).toLongLong());
    record.maxAppThreads = int(storedValue(row, QStringLiteral("maxAppThreads"), integer).toLongLong());
    record.txtOperRegistration =
        storedValue(row, QStringLiteral("txtOperRegistration"), QMetaType::fromType<QString>()).toString();
    return record;
}

json::Object AppParametersObject::toJson() const {
    return {{QStringLiteral("maxRegisterValidDays"), maxRegisterValidDays},
            {QStringLiteral("maxAppThreads"), maxAppThreads},
            {QStringLiteral("txtOperRegistration"), txtOperRegistration}};
}

}  // namespace tw
