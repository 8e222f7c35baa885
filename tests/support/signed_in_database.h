// Where a test of stored rows starts: the headless engine with its platform components (the
// secure storage at least, which keeps the signed-in user), the system's SQLite library loaded and
// a user signed in, as after the PIN login. Header only: it needs the application library.
#pragma once

#include "attached_engine.h"
#include "secure_storage/secure_storage_plugin.h"
#include "task_runner.h"
#include "utils/db_helper.h"
#include "utils/secure_storage.h"

#include <QObject>
#include <QString>
#include <QTest>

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

// The base of a test class that needs nothing more for the whole run: Qt Test runs these
// inherited slots before the first test and after the last one.
class SignedInDatabaseTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        engine_ = signedInDatabase();
        QVERIFY(engine_);
    }
    void cleanupTestCase() { engine_.reset(); }

private:
    std::unique_ptr<AttachedEngine> engine_;
};

}  // namespace tw::test
