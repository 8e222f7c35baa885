// Where a test of stored rows starts: the headless engine with its platform components (the
// secure storage at least, which keeps the signed-in user), the system's SQLite library loaded and
// a user signed in, as after the PIN login. Header only: it needs the application library.
#pragma once

#include "attached_engine.h"
#include "secure_storage/secure_storage_plugin.h"
#include "task_runner.h"
#include "utils/db_helper.h"
#include "utils/secure_storage.h"

#include <QString>

#include <initializer_list>
#include <memory>

namespace tw::test {

inline void signIn(const QString& user = QStringLiteral("10231")) {
    runTask(SecureStorage().addValue(QString(SecureStorage::kIdUserEntity), user));
}

inline void signOut() { runTask(SecureStorage().addValue(QString(SecureStorage::kIdUserEntity), std::nullopt)); }

// For initTestCase; null when the SQLite library cannot be loaded, so that the test stops there.
// The engine lives as long as the pointer: reset it in cleanupTestCase.
inline std::unique_ptr<AttachedEngine> signedInDatabase(
    std::initializer_list<HeadlessEngine::Registration> components = {TwSecureStoragePluginRegisterWithRegistrar},
    const QString& user = QStringLiteral("10231")) {
    auto engine = attachEngine(components);
    if (!loadSqliteLibrary()) return nullptr;
    signIn(user);
    return engine;
}

}  // namespace tw::test
