#include "model/register_details_object.h"

#include "utils/json_reader.h"

namespace tw {

RegisterDetailsObject RegisterDetailsObject::fromJson(const QJsonObject& object) {
    const json::Reader reader = json::Reader(object).requiredObject(u"resultData");
    RegisterDetailsObject record;
    record.authorizToken = reader.storedText(u"authorizToken");
    record.authorizValidDate = reader.storedText(u"authorizValidDate");
    if (const auto user = reader.object(u"userData")) {
        record.userData.idUser = user->requiredStoredText(u"idUser");
        record.userData.idUserEntity = user->requiredInteger(u"idUserEntity");
        record.userData.txtEmail = user->requiredStoredText(u"txtEmail");
        record.userData.txtName = user->requiredStoredText(u"txtName");
        record.userData.txtPhone = user->requiredStoredText(u"txtPhone");
    }
    return record;
}

}  // namespace tw
