#pragma once

#include "utils/login_details.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QString>

#include <optional>
#include <utility>

namespace tw {

// The application's access to the desktop's secure key-value store (the secure-storage
// component's channel). Values longer than kChunkThreshold characters are kept as chunks.
// Instances hold nothing: make one wherever it is needed. Every operation throws KeyringRefused
// when the keyring refuses a call (locked, its unlock prompt dismissed, no Secret Service).
class SecureStorage {
public:
    static constexpr qsizetype kChunkThreshold = 2560;
    static constexpr qsizetype kChunkLength = 512;
    // The longest value stored, and so the most chunks a counter may name: a counter beyond it
    // (a damaged or foreign entry) would make a read ask for millions of entries.
    static constexpr qsizetype kMostValueLength = 64 * 1024;
    static constexpr qsizetype kMostChunks = kMostValueLength / kChunkLength;

    // The keys the application stores.
    static constexpr QLatin1StringView kUuid{"uuid"};
    static constexpr QLatin1StringView kUsername{"username"};
    static constexpr QLatin1StringView kUserPassword{"userPassword"};
    static constexpr QLatin1StringView kPinNum{"pinNum"};
    static constexpr QLatin1StringView kValidadData{"validadData"};
    static constexpr QLatin1StringView kPin{"pin"};
    static constexpr QLatin1StringView kAuthorizToken{"authorizToken"};
    static constexpr QLatin1StringView kAuthorizValidDate{"authorizValidDate"};
    static constexpr QLatin1StringView kIdUser{"idUser"};
    static constexpr QLatin1StringView kIdUserEntity{"idUserEntity"};
    static constexpr QLatin1StringView kTxtName{"txtName"};
    static constexpr QLatin1StringView kTxtEmail{"txtEmail"};
    static constexpr QLatin1StringView kTxtPhone{"txtPhone"};
    static constexpr QLatin1StringView kHasAccount{"hasAccount"};
    static constexpr QLatin1StringView kIsRegister{"isRegister"};
    static constexpr QLatin1StringView kIsRecPin{"isRecPin"};
    static constexpr QLatin1StringView kIsChangingLanguage{"isChangingLanguage"};

    // Stores a text; nothing removes the key (and its chunks). A write cut short (the program
    // killed in the middle) leaves the old value or the new one readable. Throws AppException,
    // writing nothing, for a text longer than kMostValueLength.
    QCoro::Task<> addValue(QString key, std::optional<QString> value);
    // A text to store under a key, or nothing to remove the key.
    using KeyValue = std::pair<QString, std::optional<QString>>;
    // Stores the values in order, as addValue does, or none of them: when one cannot be stored,
    // it and those stored before it get back the entries they had, with no piece of their new
    // values left, and the failure is thrown on. Only a keyring that refuses the putting back too
    // keeps some of them (the console says so).
    QCoro::Task<> addValues(QList<KeyValue> values);
    // The stored text, or nothing. Throws AppException when its chunk counter is not a number
    // or names more than kMostChunks chunks, or a chunk is missing.
    QCoro::Task<std::optional<QString>> getValueByKey(QString key);
    // Creates the installation UUID first when none is stored.
    QCoro::Task<LoginDetails> getLoginDetails();
    // On the first run of the installation, wipes the store and clears the first-run flag.
    QCoro::Task<> isFirstRun();
    // Wipes every entry of this application.
    QCoro::Task<> deleteAllValues();
    // Replaces the stored UUID with a new one (creates one when none is stored).
    QCoro::Task<> generateUUIDOnRegister();

    // A version-1 UUID of this installation's fixed node and clock sequence, for the given
    // moment (the local date and time, cut to the second).
    static QString makeInstallationUuid(const QDateTime& localNow);

private:
    QCoro::Task<> _manageUUID();
};

}  // namespace tw
