#include "view_model/synchronization/sync_list_imp.h"

#include "utils/app_error.h"

namespace tw {

bool noteLoadFailure(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const AppException&) {
    } catch (...) {
        console::printLine(QStringLiteral("Nao existe .message no onError"));
    }
    return isNoInternetConnection(error);
}

}  // namespace tw
