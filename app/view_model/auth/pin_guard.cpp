#include "view_model/auth/pin_guard.h"

#include "utils/secure_storage.h"

#include <algorithm>

namespace tw::auth {

bool pinsMatch(const QString& entered, const QString& stored) {
    if (entered.size() != stored.size()) return false;
    char16_t difference = 0;
    for (qsizetype i = 0; i < stored.size(); ++i)
        difference |= entered.at(i).unicode() ^ stored.at(i).unicode();
    return difference == 0;
}

QCoro::Task<int> PinGuard::attemptsLeft() {
    const auto stored = co_await SecureStorage().getValueByKey(QString(kPinAttemptsLeftKey));
    if (!stored) co_return kPinAttempts;
    bool ok = false;
    const int value = stored->toInt(&ok);
    // A count that cannot be read keeps the PIN locked rather than granting new attempts.
    co_return ok ? std::clamp(value, 0, kPinAttempts) : 0;
}

QCoro::Task<PinCheck> PinGuard::check(QString entered) {
    SecureStorage storage;
    const auto stored = co_await storage.getValueByKey(QString(SecureStorage::kPin));
    if (!stored) co_return PinCheck{PinCheck::NoPinStored, co_await attemptsLeft()};
    const int left = co_await attemptsLeft();
    if (left < 1) co_return PinCheck{PinCheck::Locked, 0};
    if (pinsMatch(entered, *stored)) {
        if (left != kPinAttempts) co_await restoreAttempts();
        co_return PinCheck{PinCheck::Accepted, kPinAttempts};
    }
    co_await storage.addValue(QString(kPinAttemptsLeftKey), QString::number(left - 1));
    co_return PinCheck{left - 1 < 1 ? PinCheck::Locked : PinCheck::Wrong, left - 1};
}

QCoro::Task<> PinGuard::restoreAttempts() {
    co_await SecureStorage().addValue(QString(kPinAttemptsLeftKey), QString::number(kPinAttempts));
}

}  // namespace tw::auth
