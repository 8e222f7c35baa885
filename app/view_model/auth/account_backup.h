// Keeps the registered account's portal credentials and installation UUID while a change of
// user or a recovery of access runs, so an unfinished attempt does not overwrite the account.
#pragma once

#include <QCoro/QCoroTask>

namespace tw::auth {

class AccountBackup {
public:
    // Copies the account's values aside; called when a change of user or a recovery begins.
    QCoro::Task<> keep();
    // Puts the kept values back and forgets the attempt (the wizard was left).
    QCoro::Task<> putBack();
    // After a failed registration: the attempt's values wait aside, the account's come back.
    QCoro::Task<> suspendAttempt();
    // Before a backend call of the wizard: a suspended attempt takes the account's place again.
    QCoro::Task<> resumeAttempt();
    // The registration succeeded: the kept values are no longer needed.
    QCoro::Task<> discard();
    // At start-up: a change of user or a recovery that the closing of the window cut short is
    // left, as by the wizard's back action. The account's values come back and neither mode
    // stays on.
    QCoro::Task<> restoreAbandoned();
};

}  // namespace tw::auth
