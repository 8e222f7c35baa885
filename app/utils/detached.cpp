#include "utils/detached.h"

#include "utils/console.h"

#include <exception>

namespace tw {

namespace {
QCoro::Task<> guard(QCoro::Task<> task) {
    try {
        co_await std::move(task);
    } catch (const std::exception& error) {
        console::printLine(QString::fromUtf8(error.what()));
    } catch (...) {
        console::printLine(QStringLiteral("Unknown error"));
    }
}
}  // namespace

void detached(QCoro::Task<> task) { guard(std::move(task)); }

}  // namespace tw
