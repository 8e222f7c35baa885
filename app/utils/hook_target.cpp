#include "utils/hook_target.h"

#include <QByteArray>

namespace tw {

HookTarget::HookTarget(const char* variable) {
    const QString text = QString::fromLocal8Bit(qgetenv(variable));
    const qsizetype colon = text.indexOf(u':');
    place_ = colon < 0 ? text : text.left(colon);
    if (colon >= 0) pass_ = text.mid(colon + 1).toInt();
}

bool HookTarget::reached(QStringView place) {
    if (place_.isEmpty() || place != place_) return false;
    return ++seen_ == pass_;
}

}  // namespace tw
