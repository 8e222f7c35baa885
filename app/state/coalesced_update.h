// Runs an update at most once per event-loop pass, however many cells asked for it in that pass:
//
//   update_ = new tw::state::CoalescedUpdate(this, [this] { redraw(); });
//   store.watch(cells::appLayer, this, [this] { update_->request(); });
//   store.watch(cells::navbarTitle, this, [this] { update_->request(); });
#pragma once

#include <QObject>

#include <functional>

namespace tw::state {

class CoalescedUpdate : public QObject {
    Q_OBJECT
public:
    CoalescedUpdate(QObject* owner, std::function<void()> update);
    // Schedules the update for the next pass of the event loop, unless one is already scheduled.
    void request();
    bool pending() const { return pending_; }

private:
    std::function<void()> update_;
    bool pending_ = false;
};

}  // namespace tw::state
