// The failure of the keyring's refusals, kept apart from the others so that every step can tell
// it and say so.
#pragma once

#include "utils/app_error.h"

#include <exception>

namespace tw {

// The desktop's keyring refused a call: it is locked (its unlock prompt dismissed) or no Secret
// Service answers. A locked keyring read and stored nothing of the call; one whose answer timed
// out may have stored it all the same. Steps tell the user and stay.
class KeyringRefused : public AppException {
public:
    using AppException::AppException;
};

bool isKeyringRefused(std::exception_ptr error);

}  // namespace tw
