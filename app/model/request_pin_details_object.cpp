#include "model/request_pin_details_object.h"

#include "utils/json_reader.h"

namespace tw {

RequestPinDetailsObject RequestPinDetailsObject::fromJson(const QJsonObject& object) {
    const json::Reader reader = json::Reader(object).requiredObject(u"resultData");
    RequestPinDetailsObject record;
    record.pinNum = reader.storedText(u"pinNum");
    record.validadData = reader.storedText(u"validadData");
    return record;
}

}  // namespace tw
