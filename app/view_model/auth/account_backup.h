// Keeps the registered account's portal credentials and installation UUID while a change of
// user or a recovery of access runs, so an unfinished attempt does not overwrite the account.
// Each operation reads first and then stores all its changes together, or none of them (a
// refusal of the keyring leaves the keys as they were).
#pragma once

#include "utils/secure_storage.h"

#include <QCoro/QCoroTask>

namespace tw::auth {

class AccountBackup {
public:
    using Changes = QList<SecureStorage::KeyValue>;

    // Copies the account's values aside, with the caller's changes; called when a change of user
    // or a recovery begins.
    QCoro::Task<> keep(Changes alongWith = {});
    // Puts the kept values back and forgets the attempt (the wizard was left), with the caller's
    // changes, which are stored also when nothing was kept.
    QCoro::Task<> putBack(Changes alongWith = {});
    // After a failed registration: the attempt's values wait aside, the account's come back.
    QCoro::Task<> suspendAttempt();
    // Before a backend call of the wizard: a suspended attempt takes the account's place again.
    QCoro::Task<> resumeAttempt();
    // The changes that forget the kept values, once the registration has succeeded: the caller
    // stores them with the new account.
    static Changes discarded();
    // At start-up: a change of user or a recovery that the closing of the window cut short is
    // left, as by the wizard's back action. The account's values come back and neither mode
    // stays on.
    QCoro::Task<> restoreAbandoned();
};

}  // namespace tw::auth
