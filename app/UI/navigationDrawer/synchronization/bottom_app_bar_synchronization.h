// bottomAppBarSynchronization: the bar at the foot of the synchronisation lists, by the list's
// kind (sync::SyncListKind; any other number is Invalid). Hidden
// while nothing is ticked. Its buttons import, update, accept, reject or delete the ticked
// documents; each action blocks input, shows its overlay and ends once: overlay hidden, input
// released, the list screen closed and its cells emptied, the outcome in a snack bar.
#pragma once

#include "state/store.h"
#include "view_model/synchronization/sync_list_kind.h"

#include <QCoro/QCoroTask>
#include <QHBoxLayout>
#include <QPointer>
#include <QWidget>

#include <optional>

namespace tw {

class BottomAppBarSynchronization : public QWidget {
    Q_OBJECT
public:
    BottomAppBarSynchronization(int kind, state::Store& store, QWidget* parent = nullptr);
    sync::SyncListKind kind() const { return kind_; }

protected:
    void paintEvent(QPaintEvent* event) override;

Q_SIGNALS:
    // After an action has ended (and its list screen was closed).
    void actionEnded();

private:
    void rebuild();
    void press(int action);
    static QCoro::Task<> runAndEnd(QPointer<BottomAppBarSynchronization> self, QCoro::Task<> action);

    sync::SyncListKind kind_;
    state::Store& store_;
    QHBoxLayout* row_;
    // Read when the bar is made; a press before the read has ended waits for it.
    std::shared_ptr<std::optional<int>> maxAppThreads_;
    bool running_ = false;
};

}  // namespace tw
