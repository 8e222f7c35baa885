#include "utils/app_error.h"

namespace tw {

AppException::AppException(QString message) : message_(std::move(message)), what_(message_.toUtf8()) {}

}  // namespace tw
