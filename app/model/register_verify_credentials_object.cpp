#include "model/register_verify_credentials_object.h"

#include "utils/json_reader.h"

namespace tw {

RegisterVerifyCredentialsObject RegisterVerifyCredentialsObject::fromJson(const QJsonObject& object) {
    const json::Reader reader = json::Reader(object).requiredObject(u"resultData");
    RegisterVerifyCredentialsObject record;
    record.flagValid = reader.boolean(u"flagValid");
    record.textReason = reader.text(u"textReason");
    return record;
}

}  // namespace tw
