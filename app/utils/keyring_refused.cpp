#include "utils/keyring_refused.h"

namespace tw {

bool isKeyringRefused(std::exception_ptr error) {
    if (!error) return false;
    try {
        std::rethrow_exception(error);
    } catch (const KeyringRefused&) {
        return true;
    } catch (...) {
        return false;
    }
}

}  // namespace tw
