#pragma once

#include "model/caller_info_object.h"

#include <QString>

#include <optional>

namespace tw {

// What SecureStorage::getLoginDetails gives and every backend call reads. An entry that is not
// stored is nothing. "callerInfo" and "authorizToken" are filled only for a registered user.
struct LoginDetails {
    std::optional<QString> systemUUID;
    std::optional<QString> username;
    std::optional<QString> isRegister;
    std::optional<QString> isRecPin;
    std::optional<CallerInfoObject> callerInfo;
    std::optional<QString> authorizToken;
};

}  // namespace tw
