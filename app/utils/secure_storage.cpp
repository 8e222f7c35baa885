#include "utils/secure_storage.h"

#include "tw/method_channel.h"
#include "utils/app_error.h"
#include "utils/console.h"
#include "utils/keyring_refused.h"
#include "utils/platform_channels.h"
#include "utils/preferences.h"

#include <QCoro/QCoroFuture>
#include <QDateTime>
#include <QMutex>
#include <QTime>

#include <algorithm>

namespace tw {

namespace {
const MethodChannel& store() { return platform::channel(channels::kSecureStorage); }

// The keyring's own answer that it is locked: the one refusal that tells that the call changed
// nothing. A time-out or a lost reply may come after the keyring made the change.
class KeyringLocked : public KeyringRefused {
public:
    using KeyringRefused::KeyringRefused;
};

// The store's answer to a call. Its refusal (the keyring locked, its unlock prompt dismissed, no
// Secret Service, or no component to ask) is one failure that every step can tell apart.
QCoro::Task<QVariant> answer(QFuture<QVariant> call) {
    try {
        co_return co_await call;
    } catch (const PlatformException& refusal) {
        const QString message = QStringLiteral("The keyring refused the call: ") + QString::fromUtf8(refusal.what());
        if (refusal.code() == u"locked") throw KeyringLocked(message);
        throw KeyringRefused(message);
    }
}

// The read of every entry under way, which readers that come before any further change share:
// the store answers calls in order, so it answers them what a read of their own would.
struct SharedRead {
    QMutex lock;
    quint64 changesAsked = 0;
    quint64 changesBeforeRead = 0;
    QFuture<QVariant> read;
};

SharedRead& sharedRead() {
    static SharedRead shared;
    return shared;
}

QFuture<QVariant> change(const QString& method, const QVariantMap& arguments = {}) {
    SharedRead& shared = sharedRead();
    const QMutexLocker locked(&shared.lock);
    ++shared.changesAsked;
    return store().invokeMethod(method, arguments);
}

QFuture<QVariant> write(const QString& key, const QString& value) {
    return change(QStringLiteral("write"), QVariantMap{{QStringLiteral("key"), key}, {QStringLiteral("value"), value}});
}

QFuture<QVariant> remove(const QString& key) {
    return change(QStringLiteral("delete"), QVariantMap{{QStringLiteral("key"), key}});
}

// Every entry of the application in one round trip: reading key by key would cost two for each
// key, and the login details alone take a dozen keys for each call to the backend, several of
// which start side by side.
QCoro::Task<QVariantMap> readAll() {
    QFuture<QVariant> reading;
    {
        SharedRead& shared = sharedRead();
        const QMutexLocker locked(&shared.lock);
        const bool joinable =
            shared.read.isValid() && !shared.read.isFinished() && shared.changesBeforeRead == shared.changesAsked;
        if (!joinable) {
            shared.read = store().invokeMethod(QStringLiteral("readAll"));
            shared.changesBeforeRead = shared.changesAsked;
        }
        reading = shared.read;
    }
    const QVariant all = co_await answer(reading);
    co_return all.toMap();
}

QString counterKey(const QString& key) { return u'$' + key + QStringLiteral("_chunk_size"); }
QString chunkKey(const QString& key, qsizetype index) { return key + u'_' + QString::number(index); }

// How many chunks the value is stored in; 0 for a plain value or none.
qsizetype chunkCount(const std::optional<QString>& value) {
    if (!value || value->size() <= SecureStorage::kChunkThreshold) return 0;
    return (value->size() + SecureStorage::kChunkLength - 1) / SecureStorage::kChunkLength;
}

// The value of key among every stored entry, by the chunk rules of addValue and with the
// refusals of getValueByKey.
std::optional<QString> valueIn(const QVariantMap& all, const QString& key) {
    qsizetype chunks = 0;
    if (const QVariant counter = all.value(counterKey(key)); counter.isValid()) {
        bool ok = false;
        chunks = counter.toString().toLongLong(&ok);
        if (!ok) throw AppException(QStringLiteral("The chunk counter of \"%1\" is not a number").arg(key));
        if (chunks > SecureStorage::kMostChunks)
            throw AppException(QStringLiteral("The chunk counter of \"%1\" names more than %2 chunks")
                                   .arg(key)
                                   .arg(SecureStorage::kMostChunks));
    }
    if (chunks <= 0) {
        const QVariant plain = all.value(key);
        if (!plain.isValid() || plain.isNull()) return std::nullopt;
        return plain.toString();
    }
    QString value;
    for (qsizetype i = 1; i <= chunks; ++i) {
        const QVariant text = all.value(chunkKey(key, i));
        if (!text.isValid() || text.isNull())
            throw AppException(QStringLiteral("A chunk of \"%1\" is missing").arg(key));
        value += text.toString();
    }
    return value;
}

// The changes of one value, and whether any of them may have reached the store: a value whose
// every change the keyring answered that it is locked is as it was, and putting it back would only
// ask a refusing keyring once more.
struct ValueChanges {
    bool mayHaveReachedStore = false;

    QCoro::Task<> await(QFuture<QVariant> change) { return awaitAll({std::move(change)}); }
    // Every answer is waited for before the first refusal is thrown on: one change refused does
    // not tell whether those asked beside it reached the store.
    QCoro::Task<> awaitAll(QList<QFuture<QVariant>> changes) {
        std::exception_ptr refusal;
        for (QFuture<QVariant>& change : changes) {
            try {
                co_await answer(change);
            } catch (const KeyringLocked&) {
                if (!refusal) refusal = std::current_exception();
                continue;
            } catch (...) {
                if (!refusal) refusal = std::current_exception();
            }
            mayHaveReachedStore = true;
        }
        if (refusal) std::rethrow_exception(refusal);
    }
};

// Each step leaves a readable value, so that a write cut short (the program killed in the middle)
// leaves the old value or the new one, never a mixture. The counter decides what a read takes:
// above 0 the chunks, otherwise the plain entry. Chunks up to chunksLeftOver go too, whatever the
// counter names: a refused write may have left them without one.
QCoro::Task<> storeValue(QString key, std::optional<QString> value, ValueChanges& changes,
                         qsizetype chunksLeftOver = 0) {
    if (value && value->size() > SecureStorage::kMostValueLength)
        throw AppException(QStringLiteral("The value of \"%1\" is longer than %2 characters")
                               .arg(key)
                               .arg(SecureStorage::kMostValueLength));
    const QVariantMap all = co_await readAll();
    const QVariant counter = all.value(counterKey(key));
    // An unreadable counter is replaced; no more chunks than a value may hold are looked for.
    const qsizetype previousChunks =
        std::clamp<qsizetype>(counter.isValid() ? counter.toString().toLongLong() : 0, 0, SecureStorage::kMostChunks);

    const qsizetype chunks = chunkCount(value);
    if (chunks > 0) {
        if (previousChunks > 0) {
            // The new chunks overwrite the old ones: first the old value moves to the plain
            // entry, which reads take once the counter is gone. An old value that cannot be
            // read any more is not kept.
            std::optional<QString> old;
            try {
                old = valueIn(all, key);
            } catch (const AppException&) {
            }
            if (old) co_await changes.await(write(key, *old));
            co_await changes.await(remove(counterKey(key)));
        }
        QList<QFuture<QVariant>> pieces;
        for (qsizetype i = 0; i < chunks; ++i)
            pieces.append(
                write(chunkKey(key, i + 1), value->mid(i * SecureStorage::kChunkLength, SecureStorage::kChunkLength)));
        co_await changes.awaitAll(std::move(pieces));
        co_await changes.await(write(counterKey(key), QString::number(chunks)));
        co_await changes.await(remove(key));  // an older plain value is no longer read: it does not stay behind
    } else {
        QFuture<QVariant> plain = value ? write(key, *value) : remove(key);
        co_await changes.await(plain);
        if (counter.isValid()) co_await changes.await(remove(counterKey(key)));
    }
    // Chunks of an older, longer value would otherwise stay behind.
    QList<QFuture<QVariant>> stale;
    for (qsizetype i = chunks + 1; i <= std::max(previousChunks, chunksLeftOver); ++i)
        stale.append(remove(chunkKey(key, i)));
    co_await changes.awaitAll(std::move(stale));
}

// Gives the key back what it held when before was read, whatever of a new value of newChunks
// chunks reached the store.
QCoro::Task<> putBack(QVariantMap before, QString key, qsizetype newChunks) {
    std::optional<QString> old;
    bool readable = true;
    try {
        old = valueIn(before, key);
    } catch (const AppException&) {
        readable = false;
    }
    ValueChanges changes;
    QCoro::Task<> storing = storeValue(key, old, changes, newChunks);
    co_await storing;
    if (readable) co_return;
    // A value that could not be read is not made up, nor left new: its entries, cleared above, go
    // back as they were. Whatever part of them is written, no read takes a mixture from them.
    QList<QFuture<QVariant>> entries;
    QStringList names{key, counterKey(key)};
    for (qsizetype i = 1; i <= SecureStorage::kMostChunks; ++i) names.append(chunkKey(key, i));
    for (const QString& name : names)
        if (const auto entry = before.constFind(name); entry != before.constEnd())
            entries.append(write(name, entry->toString()));
    co_await changes.awaitAll(std::move(entries));
}
}  // namespace

QCoro::Task<> SecureStorage::addValue(QString key, std::optional<QString> value) {
    ValueChanges changes;
    QCoro::Task<> storing = storeValue(std::move(key), std::move(value), changes);
    co_await storing;
}

// A refusal most often comes at the first change (the keyring stays locked), and then nothing is to
// be put back, and nothing is asked again (each call to a locked keyring may prompt once more).
QCoro::Task<> SecureStorage::addValues(QList<KeyValue> values) {
    const QVariantMap before = co_await readAll();
    qsizetype failing = 0;
    ValueChanges changes;
    std::exception_ptr failure;
    try {
        for (; failing < values.size(); ++failing) {
            changes = {};
            QCoro::Task<> storing = storeValue(values[failing].first, values[failing].second, changes);
            co_await storing;
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (!failure) co_return;
    // The failing value is put back too: it may read as the new one already (its chunks and counter
    // written, and the removal of its plain entry or of a stale chunk refused).
    for (qsizetype i = changes.mayHaveReachedStore ? failing : failing - 1; i >= 0; --i) {
        bool restored = false;
        try {
            QCoro::Task<> restoring = putBack(before, values[i].first, chunkCount(values[i].second));
            co_await restoring;
            restored = true;
        } catch (const std::exception&) {
        }
        if (!restored) {
            console::printLine(
                QStringLiteral("The keyring keeps up to %1 of the values stored together, not all").arg(i + 1));
            break;
        }
    }
    std::rethrow_exception(failure);
}

QCoro::Task<std::optional<QString>> SecureStorage::getValueByKey(QString key) {
    const QVariantMap all = co_await readAll();
    co_return valueIn(all, key);
}

QCoro::Task<LoginDetails> SecureStorage::getLoginDetails() {
    QVariantMap all = co_await readAll();
    if (!valueIn(all, QString(kUuid))) {
        co_await _manageUUID();
        all = co_await readAll();
    }
    const std::optional<QString> uuid = valueIn(all, QString(kUuid));
    const std::optional<QString> username = valueIn(all, QString(kUsername));
    const std::optional<QString> idUser = valueIn(all, QString(kIdUser));
    const std::optional<QString> idUserEntity = valueIn(all, QString(kIdUserEntity));
    const std::optional<QString> authorizToken = valueIn(all, QString(kAuthorizToken));

    LoginDetails details;
    details.systemUUID = uuid;
    details.username = username;
    details.isRegister = valueIn(all, QString(kIsRegister));
    details.isRecPin = valueIn(all, QString(kIsRecPin));
    if (idUser || idUserEntity || authorizToken) {
        if (!idUserEntity || !idUser || !uuid)
            throw AppException(QStringLiteral("The stored account lacks its user ids or the installation UUID"));
        details.callerInfo = CallerInfoObject{*idUserEntity,
                                              *idUser,
                                              QStringLiteral("pt"),
                                              QStringLiteral("apptidewatch"),
                                              QString::number(QTime::currentTime().msec()),
                                              *uuid};
        details.authorizToken = authorizToken;
    }
    co_return details;
}

QCoro::Task<> SecureStorage::isFirstRun() {
    if (!preferences::isFirstRun()) co_return;
    co_await deleteAllValues();
    preferences::setFirstRun(false);
}

QCoro::Task<> SecureStorage::deleteAllValues() { co_await answer(change(QStringLiteral("deleteAll"))); }

QCoro::Task<> SecureStorage::generateUUIDOnRegister() { co_await _manageUUID(); }

QCoro::Task<> SecureStorage::_manageUUID() {
    const QString uuid = makeInstallationUuid(QDateTime::currentDateTime());
    co_await addValue(QString(kUuid), uuid);
    console::printLine(QStringLiteral("UUID: -> ") + uuid);
}

QString SecureStorage::makeInstallationUuid(const QDateTime& localNow) {
    // The local wall-clock time read as if it were UTC, cut to the second.
    const QDateTime wallClock(
        localNow.date(), QTime(localNow.time().hour(), localNow.time().minute(), localNow.time().second()), Qt::UTC);
    constexpr quint64 kGregorianToUnix100ns = 0x01B21DD213814000ULL;
    const quint64 timestamp = quint64(wallClock.toMSecsSinceEpoch()) * 10000ULL + 5678ULL + kGregorianToUnix100ns;
    const quint32 timeLow = quint32(timestamp & 0xFFFFFFFFULL);
    const quint16 timeMid = quint16((timestamp >> 32) & 0xFFFF);
    const quint16 timeHighAndVersion = quint16(((timestamp >> 48) & 0x0FFF) | 0x1000);
    constexpr quint16 clockSequence = 0x1234;
    const quint16 clockWithVariant = quint16(((((clockSequence >> 8) & 0x3F) | 0x80) << 8) | (clockSequence & 0xFF));
    return QStringLiteral("%1-%2-%3-%4-0123456789ab")
        .arg(timeLow, 8, 16, QLatin1Char('0'))
        .arg(timeMid, 4, 16, QLatin1Char('0'))
        .arg(timeHighAndVersion, 4, 16, QLatin1Char('0'))
        .arg(clockWithVariant, 4, 16, QLatin1Char('0'));
}

}  // namespace tw
