#include "view_model/auth/account_backup.h"

#include "utils/secure_storage.h"

#include <array>

namespace tw::auth {

namespace {
constexpr std::array<QLatin1StringView, 3> kKeptKeys{SecureStorage::kUsername, SecureStorage::kUserPassword,
                                                     SecureStorage::kUuid};
// A backup exists while this key is stored; a kept value that was missing is simply absent.
constexpr QLatin1StringView kBackupMarker{"accountBackup"};
constexpr QLatin1StringView kAttemptMarker{"attemptSuspended"};

QString keptKey(QLatin1StringView key) { return QStringLiteral("accountBackup_") + QString(key); }
QString attemptKey(QLatin1StringView key) { return QStringLiteral("attempt_") + QString(key); }

// Copies every kept key from one naming to another; a missing value removes the target.
template <typename From, typename To>
QCoro::Task<> copyKeys(SecureStorage& storage, From from, To to) {
    for (QLatin1StringView key : kKeptKeys)
        co_await storage.addValue(to(key), co_await storage.getValueByKey(from(key)));
}

QString plainKey(QLatin1StringView key) { return QString(key); }

QCoro::Task<bool> isStored(SecureStorage& storage, QLatin1StringView marker) {
    co_return (co_await storage.getValueByKey(QString(marker))).has_value();
}

QCoro::Task<> dropAttempt(SecureStorage& storage) {
    for (QLatin1StringView key : kKeptKeys) co_await storage.addValue(attemptKey(key), std::nullopt);
    co_await storage.addValue(QString(kAttemptMarker), std::nullopt);
}
}  // namespace

QCoro::Task<> AccountBackup::keep() {
    SecureStorage storage;
    co_await dropAttempt(storage);
    co_await copyKeys(storage, plainKey, keptKey);
    co_await storage.addValue(QString(kBackupMarker), QStringLiteral("true"));
}

QCoro::Task<> AccountBackup::putBack() {
    SecureStorage storage;
    if (!co_await isStored(storage, kBackupMarker)) co_return;
    co_await copyKeys(storage, keptKey, plainKey);
    co_await dropAttempt(storage);
    co_await discard();
}

QCoro::Task<> AccountBackup::suspendAttempt() {
    SecureStorage storage;
    if (!co_await isStored(storage, kBackupMarker)) co_return;
    co_await copyKeys(storage, plainKey, attemptKey);
    co_await storage.addValue(QString(kAttemptMarker), QStringLiteral("true"));
    co_await copyKeys(storage, keptKey, plainKey);
}

QCoro::Task<> AccountBackup::resumeAttempt() {
    SecureStorage storage;
    if (!co_await isStored(storage, kAttemptMarker)) co_return;
    co_await copyKeys(storage, attemptKey, plainKey);
    co_await dropAttempt(storage);
}

QCoro::Task<> AccountBackup::restoreAbandoned() {
    SecureStorage storage;
    if (!co_await isStored(storage, kBackupMarker)) co_return;
    co_await putBack();
    const QString no = QStringLiteral("false");
    co_await storage.addValue(QString(SecureStorage::kIsRegister), no);
    co_await storage.addValue(QString(SecureStorage::kIsRecPin), no);
}

QCoro::Task<> AccountBackup::discard() {
    SecureStorage storage;
    co_await dropAttempt(storage);
    for (QLatin1StringView key : kKeptKeys) co_await storage.addValue(keptKey(key), std::nullopt);
    co_await storage.addValue(QString(kBackupMarker), std::nullopt);
}

}  // namespace tw::auth
