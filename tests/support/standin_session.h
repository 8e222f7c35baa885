// What the tests against the stand-in backend set up first: the stand-in with the application's
// deployment settings pointing at it, the engine whose components answer the platform channels,
// and the stand-in's demo user registered on this installation as the registration wizard does.
// Header only: it needs the application library, which the support library does not link.
#pragma once

#include "attached_engine.h"
#include "data_ref/app_parameters_ref.h"
#include "data_ref/register_ref.h"
#include "l10n/app_localizations.h"
#include "standin_server.h"
#include "task_runner.h"
#include "utils/db_helper.h"
#include "utils/deployment_settings.h"
#include "utils/rest_api.h"
#include "utils/secure_storage.h"

#include <QJsonObject>
#include <QLocale>

#include <chrono>
#include <initializer_list>
#include <memory>
#include <optional>

namespace tw::test {

// Starts the stand-in (with extra command-line arguments) and points the application at it;
// empty when it runs, else what failed.
inline QString startStandin(std::unique_ptr<StandinServer>& server, const QStringList& arguments = {}) {
    server = std::make_unique<StandinServer>(arguments);
    if (!server->isRunning()) return server->errorString();
    server->exportEnvironment();
    if (const std::optional<QString> refused = applyDeploymentSettings())
        return QStringLiteral("deployment settings refused: ") + *refused;
    return {};
}

// What the screens against the stand-in need besides the engine: the database library, the
// Portuguese texts and the stand-in; empty when all is up, else what failed.
inline QString startStandinInPortuguese(std::unique_ptr<StandinServer>& server, const QStringList& arguments = {}) {
    if (!loadSqliteLibrary()) return QStringLiteral("the SQLite library did not load");
    LanguageState::instance().setLocale(QLocale(QLocale::Portuguese));
    return startStandin(server, arguments);
}

// The engine with the given components behind the platform channels, the stand-in, the database
// library, the Portuguese texts and the given wait for the backend's answers.
class StandinSession {
public:
    // Empty when all is up, else what failed.
    QString start(std::initializer_list<HeadlessEngine::Registration> components,
                  std::chrono::milliseconds responseTimeout, const QStringList& standinArguments = {}) {
        engine_ = attachEngine(components);
        if (QString failed = startStandinInPortuguese(server_, standinArguments); !failed.isEmpty()) return failed;
        RestAPI::setResponseTimeout(responseTimeout);
        return {};
    }
    // The server first, then the engine.
    void stop() {
        server_.reset();
        engine_.reset();
    }
    StandinServer& server() const { return *server_; }

private:
    std::unique_ptr<AttachedEngine> engine_;
    std::unique_ptr<StandinServer> server_;
};

// For a row whose fault delays the backend's answer: the client gives up after a third of the
// delay, so the row sees a time-out however slow the machine; every other call keeps the
// session's own wait, long enough for a loaded machine.
class TimeOutBeforeDelayedAnswer {
public:
    explicit TimeOutBeforeDelayedAnswer(const QJsonObject& fault) : kept_(RestAPI::responseTimeout()) {
        if (const int delay = fault.value(QStringLiteral("delay")).toInt(); delay > 0)
            RestAPI::setResponseTimeout(std::chrono::milliseconds(delay / 3));
    }
    ~TimeOutBeforeDelayedAnswer() { RestAPI::setResponseTimeout(kept_); }
    TimeOutBeforeDelayedAnswer(const TimeOutBeforeDelayedAnswer&) = delete;
    TimeOutBeforeDelayedAnswer& operator=(const TimeOutBeforeDelayedAnswer&) = delete;

private:
    std::chrono::milliseconds kept_;
};

inline void storeSecret(const QString& key, const QString& value) { runTask(SecureStorage().addValue(key, value)); }

// Registers the demo user step by step as the wizard does; her account, or nothing when the
// credentials are refused or no token comes back.
inline std::optional<RegisterDetailsObject> registerDemoUser(const StandinServer& server, QObject* context) {
    runTask(SecureStorage().deleteAllValues());
    storeSecret(QStringLiteral("username"), QStringLiteral("demo"));
    storeSecret(QStringLiteral("userPassword"), QStringLiteral("Demo#2026"));
    storeSecret(QStringLiteral("isRegister"), QStringLiteral("true"));
    if (!runTask(userVerifyCredentials(context)).flagValid) return std::nullopt;
    Batch parameters;
    parameters.remove(QStringLiteral("tb_appParameters"));
    parameters.insert(QStringLiteral("tb_appParameters"), runTask(getAppParams(context)).toJson());
    runTask(runTask(DbHelper().db())->commit(parameters));
    runTask(getPinRequest(context, QStringLiteral("EMAIL")));
    storeSecret(QStringLiteral("pinNum"), server.lastCode());
    runTask(SecureStorage().generateUUIDOnRegister());
    RegisterDetailsObject account = runTask(appRegister(context));
    if (account.authorizToken.isEmpty()) return std::nullopt;
    storeSecret(QStringLiteral("authorizToken"), account.authorizToken);
    storeSecret(QStringLiteral("idUser"), account.userData.idUser);
    storeSecret(QStringLiteral("idUserEntity"), QString::number(account.userData.idUserEntity));
    storeSecret(QStringLiteral("isRegister"), QStringLiteral("false"));
    return account;
}

}  // namespace tw::test
