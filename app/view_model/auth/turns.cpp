#include "view_model/auth/turns.h"

#include <QCoreApplication>
#include <QMetaObject>

namespace tw::auth {

bool Turns::Awaiter::await_ready() const noexcept {
    if (turns_->busy_) return false;
    turns_->busy_ = true;
    return true;
}

std::optional<Turns::Turn> Turns::tryTake() {
    if (busy_) return std::nullopt;
    busy_ = true;
    return std::optional<Turn>(std::in_place, this);
}

void Turns::release() {
    if (waiting_.empty()) {
        busy_ = false;
        return;
    }
    // The turn passes straight to the next caller. It goes on from the event loop, not from
    // inside the call that is ending.
    const std::coroutine_handle<> next = waiting_.front();
    waiting_.pop_front();
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [next] { next.resume(); }, Qt::QueuedConnection);
}

}  // namespace tw::auth
