#include "utils/detached.h"

#include "utils/console.h"
#include "utils/failure_notice.h"
#include "utils/keyring_refused.h"

#include <exception>

namespace tw {

namespace {
QCoro::Task<> guard(QCoro::Task<> task) {
    try {
        co_await std::move(task);
    } catch (const KeyringRefused& refusal) {
        // A step that let the refusal through did not tell the user: the window does now, so that
        // no press on a refusing keyring ends without a word.
        console::printLine(QString::fromUtf8(refusal.what()));
        failure_notice::tell();
    } catch (const std::exception& error) {
        console::printLine(QString::fromUtf8(error.what()));
    } catch (...) {
        console::printLine(QStringLiteral("Unknown error"));
    }
}
}  // namespace

void detached(QCoro::Task<> task) { guard(std::move(task)); }

}  // namespace tw
