#include "view_model/auth/account_backup.h"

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
QString plainKey(QLatin1StringView key) { return QString(key); }

// The changes that copy every kept key from one naming to another; a missing value removes the
// target.
template <typename From, typename To>
QCoro::Task<AccountBackup::Changes> copies(SecureStorage& storage, From from, To to) {
    AccountBackup::Changes changes;
    for (QLatin1StringView key : kKeptKeys) {
        std::optional<QString> value = co_await storage.getValueByKey(from(key));
        changes.append({to(key), std::move(value)});
    }
    co_return changes;
}

QCoro::Task<bool> isStored(SecureStorage& storage, QLatin1StringView marker) {
    co_return (co_await storage.getValueByKey(QString(marker))).has_value();
}

AccountBackup::Changes attemptDropped() {
    AccountBackup::Changes changes;
    for (QLatin1StringView key : kKeptKeys) changes.append({attemptKey(key), std::nullopt});
    changes.append({QString(kAttemptMarker), std::nullopt});
    return changes;
}
}  // namespace

QCoro::Task<> AccountBackup::keep(Changes alongWith) {
    SecureStorage storage;
    Changes changes = attemptDropped();
    changes += co_await copies(storage, plainKey, keptKey);
    changes.append({QString(kBackupMarker), QStringLiteral("true")});
    co_await storage.addValues(changes + alongWith);
}

QCoro::Task<> AccountBackup::putBack(Changes alongWith) {
    SecureStorage storage;
    Changes changes;
    if (co_await isStored(storage, kBackupMarker)) {
        changes = co_await copies(storage, keptKey, plainKey);
        changes += discarded();
    }
    co_await storage.addValues(changes + alongWith);
}

QCoro::Task<> AccountBackup::suspendAttempt() {
    SecureStorage storage;
    if (!co_await isStored(storage, kBackupMarker)) co_return;
    Changes changes = co_await copies(storage, plainKey, attemptKey);
    changes.append({QString(kAttemptMarker), QStringLiteral("true")});
    changes += co_await copies(storage, keptKey, plainKey);
    co_await storage.addValues(changes);
}

QCoro::Task<> AccountBackup::resumeAttempt() {
    SecureStorage storage;
    if (!co_await isStored(storage, kAttemptMarker)) co_return;
    Changes changes = co_await copies(storage, attemptKey, plainKey);
    changes += attemptDropped();
    co_await storage.addValues(changes);
}

QCoro::Task<> AccountBackup::restoreAbandoned() {
    SecureStorage storage;
    if (!co_await isStored(storage, kBackupMarker)) co_return;
    const QString no = QStringLiteral("false");
    const Changes modesEnded{{QString(SecureStorage::kIsRegister), no}, {QString(SecureStorage::kIsRecPin), no}};
    co_await putBack(modesEnded);
}

AccountBackup::Changes AccountBackup::discarded() {
    Changes changes = attemptDropped();
    for (QLatin1StringView key : kKeptKeys) changes.append({keptKey(key), std::nullopt});
    changes.append({QString(kBackupMarker), std::nullopt});
    return changes;
}

}  // namespace tw::auth
