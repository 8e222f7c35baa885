#include "model/register_details_object.h"

#include "utils/json_reader.h"

namespace tw {

RegisterDetailsObject RegisterDetailsObject::fromJson(const QJsonObject& object) {
    const json::Reader reader = json::Reader(object).requiredObject(u"resultData");
    RegisterDetailsObject record;
    record.authorizToken = reader.text(u"authorizToken");
    record.authorizValidDate = reader.text(u"authorizValidDate");
    if (const auto user = reader.object(u"userData")) {
        record.userData.idUser = user->requiredText(u"idUser");
        record.userData.idUserEntity = user->requiredInteger(u"idUserEntity");
        record.userData.txtEmail = user->requiredText(u"txtEmail");
        record.userData.txtName = user->requiredText(u"txtName");
        record.userData.txtPhone = user->requiredText(u"txtPhone");
    }
    return record;
}

}  // namespace tw
