#include "state/coalesced_update.h"

#include <QMetaObject>

namespace tw::state {

CoalescedUpdate::CoalescedUpdate(QObject* owner, std::function<void()> update)
    : QObject(owner), update_(std::move(update)) {}

void CoalescedUpdate::request() {
    if (pending_) return;
    pending_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            pending_ = false;
            update_();
        },
        Qt::QueuedConnection);
}

}  // namespace tw::state
