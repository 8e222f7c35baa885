// The PIN check shared by Login and Confirm PIN, with the lock after three wrong PINs.
#pragma once

#include "utils/secure_storage.h"

#include <QCoro/QCoroTask>
#include <QLatin1StringView>
#include <QString>

namespace tw::auth {

// Wrong PINs allowed before the PIN locks; a completed registration gives them back.
inline constexpr int kPinAttempts = 3;
// Secure key of the wrong PINs still allowed. It lives in secure storage, beside the PIN, so a
// restart, a logout or a language change cannot reset it.
inline constexpr QLatin1StringView kPinAttemptsLeftKey{"pinAttemptsLeft"};

// Compares in time that depends on the lengths only, so the time taken tells nothing of how
// many leading digits were right.
bool pinsMatch(const QString& entered, const QString& stored);

struct PinCheck {
    enum Outcome {
        NoPinStored,  // nothing to compare with
        Accepted,
        Wrong,        // a wrong PIN; attemptsLeft counts what remains
        Locked,       // no attempts left: refused whatever was entered
        StoreFailed,  // the secure store failed, so the attempt could not be counted: refused
    };
    Outcome outcome;
    int attemptsLeft;
};

class PinGuard {
public:
    // Compares the entered PIN with the stored one and keeps the count of wrong PINs. Checks run
    // one after another, from whichever screen they come, so each reads the count that the one
    // before it wrote.
    QCoro::Task<PinCheck> check(QString entered);
    QCoro::Task<int> attemptsLeft();
    QCoro::Task<> restoreAttempts();
    // The change that gives the attempts back, for a caller that stores it with others.
    static SecureStorage::KeyValue attemptsRestored();

private:
    QCoro::Task<PinCheck> checkInTurn(QString entered);
};

}  // namespace tw::auth
