#pragma once

#include <QCoro/QCoroTask>

#include <functional>

class QWidget;

namespace tw::state {
class Store;
}

namespace tw::confirm_pin {

// The actions that a matching PIN confirms, by the value of `confirmPinScreenIndex`.
inline constexpr int kShareOrRevokeIndex = 0;
inline constexpr int kBrokenBoxReportIndex = 1;
inline constexpr int kCaptureReportIndex = 2;
inline constexpr int kPendingCommunicationsIndex = 3;

class ConfirmPinModel {
public:
    virtual ~ConfirmPinModel() = default;
    virtual void setIndex(state::Store& ref, int index) = 0;
};

class ConfirmPinImp : public ConfirmPinModel {
public:
    void setIndex(state::Store& ref, int index) override;
};

// The features that need a PIN confirmation (sharing, ship communications) connect their action
// here once, by index. The action runs after a matching PIN, on the Confirm PIN screen, and
// shows its own overlay and outcome. It answers true when it succeeded: the screen then takes no
// second press, so nothing is stored or sent twice.
using ConfirmedAction = std::function<QCoro::Task<bool>(QWidget* screen, state::Store& ref)>;
void setConfirmedAction(int index, ConfirmedAction action);
// The action connected for the index, or an empty one (an index that runs nothing).
ConfirmedAction confirmedAction(int index);

}  // namespace tw::confirm_pin
