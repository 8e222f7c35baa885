#include "utils/failure_notice.h"

#include "utils/keyring_refused.h"

#include <QCoreApplication>
#include <QThread>

namespace tw::failure_notice {

namespace {
std::function<void()>& teller() {
    static std::function<void()> kept;
    return kept;
}
}  // namespace

void setTeller(std::function<void()> told) { teller() = std::move(told); }

void tell() {
    // Windows are the UI thread's alone.
    const QCoreApplication* application = QCoreApplication::instance();
    if (teller() && application && QThread::currentThread() == application->thread()) teller()();
}

void tellKeyringRefusal(std::exception_ptr failure) {
    if (isKeyringRefused(failure)) tell();
}

}  // namespace tw::failure_notice
