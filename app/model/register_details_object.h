#pragma once

#include "model/user_data_object.h"

#include <QJsonObject>
#include <QString>

namespace tw {

// The answer of the registration.
struct RegisterDetailsObject {
    QString authorizToken;
    QString authorizValidDate;
    UserDataObject userData;

    // Reads below "resultData", which must be present; a present "userData" needs all five keys.
    static RegisterDetailsObject fromJson(const QJsonObject& object);
};

}  // namespace tw
