#include "utils/app_error.h"

namespace tw {

AppException::AppException(QString message) : message_(std::move(message)), what_(message_.toUtf8()) {}

QString errorText(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("unknown error");
    }
}

bool isNoInternetConnection(std::exception_ptr error) {
    if (!error) return false;
    try {
        std::rethrow_exception(error);
    } catch (const NoInternetConnection&) {
        return true;
    } catch (...) {
        return false;
    }
}

}  // namespace tw
