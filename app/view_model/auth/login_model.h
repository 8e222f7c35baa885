// The login screen's view model: the greeting's name, the PIN check, the settings copied from
// the preferences and the decision on the synchronisation pass that follows a right PIN.
#pragma once

#include "view_model/auth/pin_guard.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace tw::state {
class Store;
}

namespace tw::auth {

class LoginModel {
public:
    virtual ~LoginModel() = default;
    virtual QCoro::Task<std::optional<QString>> getUserName() = 0;
    virtual QCoro::Task<PinCheck> checkPin(QString entered) = 0;
    virtual QCoro::Task<> updateSettings(state::Store& ref) = 0;
    virtual QCoro::Task<bool> connectionAllowsSync(state::Store& ref) = 0;
};

class LoginModelImp : public LoginModel {
public:
    // The stored portal user name, or nothing.
    QCoro::Task<std::optional<QString>> getUserName() override;
    // A right PIN also ends any registration or recovery left behind in the stored keys.
    QCoro::Task<PinCheck> checkPin(QString entered) override;
    // Copies the preferences of the update connection and of the expired-files period into
    // their cells.
    QCoro::Task<> updateSettings(state::Store& ref) override;
    // Copies the settings, then tells whether the pass may run on the current connection.
    QCoro::Task<bool> connectionAllowsSync(state::Store& ref) override;
};

// The pass runs on Wi-Fi with the preference "wifi", on mobile data with "mobile", and always on
// Ethernet. `connection` is the connectivity component's answer.
bool syncAllowedOn(const QString& preference, const QString& connection);

// The synchronisation pass after a right PIN, with its overlay and outcome (the
// synchronisation feature connects it here). Without one the login goes straight to the shell.
using PostLoginSync = std::function<QCoro::Task<>(QWidget* screen, state::Store& ref)>;
void setPostLoginSync(PostLoginSync pass);
const PostLoginSync& postLoginSync();

}  // namespace tw::auth
