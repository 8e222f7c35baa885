#include "view_model/auth/pin_guard.h"

#include "utils/secure_storage.h"
#include "view_model/auth/turns.h"

#include <algorithm>

namespace tw::auth {

namespace {
Turns& checks() {
    static Turns turns;
    return turns;
}
}  // namespace

bool pinsMatch(const QString& entered, const QString& stored) {
    if (entered.size() != stored.size()) return false;
    char16_t difference = 0;
    for (qsizetype i = 0; i < stored.size(); ++i) difference |= entered.at(i).unicode() ^ stored.at(i).unicode();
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
    auto next = checks().take();
    const Turns::Turn turn = co_await next;
    try {
        const PinCheck result = co_await checkInTurn(std::move(entered));
        co_return result;
    } catch (const std::exception&) {
        // Whatever the store could not do, the PIN is not accepted.
        co_return PinCheck{PinCheck::StoreFailed, 0};
    }
}

QCoro::Task<PinCheck> PinGuard::checkInTurn(QString entered) {
    SecureStorage storage;
    const auto stored = co_await storage.getValueByKey(QString(SecureStorage::kPin));
    if (!stored) co_return PinCheck{PinCheck::NoPinStored, co_await attemptsLeft()};
    const int left = co_await attemptsLeft();
    if (left < 1) co_return PinCheck{PinCheck::Locked, 0};
    // The attempt is spent before the comparison and given back on a match, so a check that is
    // cut short, or a count that cannot be written, never leaves a free attempt.
    co_await storage.addValue(QString(kPinAttemptsLeftKey), QString::number(left - 1));
    if (pinsMatch(entered, *stored)) {
        co_await restoreAttempts();
        co_return PinCheck{PinCheck::Accepted, kPinAttempts};
    }
    co_return PinCheck{left - 1 < 1 ? PinCheck::Locked : PinCheck::Wrong, left - 1};
}

QCoro::Task<> PinGuard::restoreAttempts() {
    const SecureStorage::KeyValue restored = attemptsRestored();
    co_await SecureStorage().addValue(restored.first, restored.second);
}

SecureStorage::KeyValue PinGuard::attemptsRestored() {
    return {QString(kPinAttemptsLeftKey), QString::number(kPinAttempts)};
}

}  // namespace tw::auth
