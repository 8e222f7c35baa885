#include "connectivity/connectivity_plugin.h"
#include "data_ref/app_parameters_ref.h"
#include "headless_engine.h"
#include "secure_storage/secure_storage_plugin.h"
#include "standin_session.h"
#include "state/global_cells.h"
#include "state/registration_cells.h"
#include "state/store.h"
#include "task_runner.h"
#include "utils/db_helper.h"
#include "utils/platform_channels.h"
#include "utils/secure_storage.h"
#include "view_model/auth/pin_guard.h"
#include "view_model/auth/register_model.h"
#include "view_model/auth/register_steps.h"

#include <QtTest>

using namespace tw;
using namespace tw::auth;

namespace {
const QString kUser = QStringLiteral("demo");
const QString kPassword = QStringLiteral("Demo#2026");
const QString kOtherUser = QStringLiteral("rui.almeida");
const QString kOtherPassword = QStringLiteral("Rui#2026");

std::optional<QString> stored(QLatin1StringView key) {
    return test::runTask(SecureStorage().getValueByKey(QString(key)));
}
}  // namespace

class TestRegisterSteps : public QObject {
    Q_OBJECT
    test::HeadlessEngine engine_{TwSecureStoragePluginRegisterWithRegistrar, TwConnectivityPluginRegisterWithRegistrar};
    std::unique_ptr<test::StandinServer> server_;
    std::unique_ptr<state::Store> store_;
    RegisterSteps steps_;

    state::Store& store() { return *store_; }
    int step() { return store().read(cells::indexRegister); }

    StepOutcome authorize(const QString& user, const QString& password) {
        return test::runTask(steps_.authorizeCredentials(nullptr, store(), true, user, password));
    }
    // Steps 1 to 3 with the code the stand-in sent (or another one).
    void reachPinStep(const QString& user, const QString& password, const QString& code = {}) {
        RegisterModelImp().setIndex(store(), kStepCredentials);
        QCOMPARE(authorize(user, password), StepOutcome::Done);
        QCOMPARE(step(), kStepCodeMethod);
        QCOMPARE(test::runTask(steps_.sendCode(nullptr, store())), StepOutcome::Done);
        QCOMPARE(step(), kStepCode);
        QVERIFY(!server_->lastCode().isEmpty());
        test::runTask(steps_.authenticate(store(), code.isEmpty() ? server_->lastCode() : code));
        QCOMPARE(step(), kStepPin);
    }
    RegistrationResult registerPin(const QString& pin, const QString& confirmation) {
        return test::runTask(steps_.registerPin(nullptr, store(), true, pin, confirmation));
    }
    void registerFirstUser() {
        reachPinStep(kUser, kPassword);
        QCOMPARE(registerPin("1234", "1234").outcome, StepOutcome::Done);
    }

private Q_SLOTS:
    void initTestCase() {
        platform::attach(engine_.messenger());
        QVERIFY(loadSqliteLibrary());
        const QString failed = test::startStandin(server_);
        QVERIFY2(failed.isEmpty(), qPrintable(failed));
    }
    void init() {
        test::runTask(SecureStorage().deleteAllValues());
        // As the splash does when it opens the wizard of a first registration.
        test::runTask(SecureStorage().addValue(QString(SecureStorage::kIsRegister), QStringLiteral("true")));
        server_->clearFaults();
        store_ = std::make_unique<state::Store>();
    }

    void firstRegistrationStoresTheAccount() {
        reachPinStep(kUser, kPassword);
        // The parameters are fetched without waiting; they land in their one row.
        QTRY_VERIFY_WITH_TIMEOUT(server_->requestLog("getParams").size() > 0, 10000);
        AppParametersObject parameters;
        QTRY_VERIFY_WITH_TIMEOUT(([&] {
                                     try {
                                         parameters = test::runTask(RegisterModelImp().getAppParametersBD());
                                         return true;
                                     } catch (...) {
                                         return false;
                                     }
                                 })(),
                                 10000);
        QVERIFY(!parameters.txtOperRegistration.isEmpty());
        // The code the answer carried is not what is stored: the typed one is.
        QCOMPARE(stored(SecureStorage::kPinNum), server_->lastCode());
        const bool refreshBefore = store().read(cells::refreshFlagLogin);

        const RegistrationResult result = registerPin("1234", "1234");
        QCOMPARE(result.outcome, StepOutcome::Done);
        QVERIFY(result.firstRegistration);
        QCOMPARE(step(), kWizardLeft);
        QCOMPARE(store().read(cells::refreshFlagLogin), !refreshBefore);
        QCOMPARE(store().read(cells::isLoadingButton), false);
        QCOMPARE(stored(SecureStorage::kHasAccount), QStringLiteral("true"));
        QCOMPARE(stored(SecureStorage::kPin), QStringLiteral("1234"));
        QCOMPARE(stored(SecureStorage::kIsRegister), QStringLiteral("false"));
        QCOMPARE(stored(SecureStorage::kIsRecPin), QStringLiteral("false"));
        QVERIFY(!stored(SecureStorage::kAuthorizToken).value_or(QString()).isEmpty());
        QVERIFY(!stored(SecureStorage::kIdUser).value_or(QString()).isEmpty());
        QVERIFY(stored(SecureStorage::kIdUserEntity).value_or("0") != "0");
        QCOMPARE(test::runTask(readWizardMode()), WizardMode::SignedOut);
    }

    void refusedStepsKeepTheWizardWhereItIs() {
        RegisterModelImp().setIndex(store(), kStepCredentials);
        QCOMPARE(test::runTask(steps_.authorizeCredentials(nullptr, store(), false, "ab", "abc")),
                 StepOutcome::FieldsRefused);
        QCOMPARE(stored(SecureStorage::kUsername), std::nullopt);
        QCOMPARE(authorize(kUser, QStringLiteral("wrong-password")), StepOutcome::InvalidCredentials);
        QCOMPARE(step(), kStepCredentials);
        QCOMPARE(store().read(cells::isLoadingButton), false);
        QCOMPARE(stored(SecureStorage::kUsername), kUser);
    }

    void registrationRefusals_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<qint64>("clockAdvance");
        QTest::addColumn<int>("outcome");
        QTest::newRow("wrong code") << "000000" << qint64(0) << int(StepOutcome::CodeDoesNotMatch);
        QTest::newRow("expired code") << "" << qint64(16 * 60) << int(StepOutcome::CodeExpired);
    }
    void registrationRefusals() {
        QFETCH(QString, code);
        QFETCH(qint64, clockAdvance);
        QFETCH(int, outcome);
        reachPinStep(kUser, kPassword, code);
        if (clockAdvance) QVERIFY(server_->advanceClock(clockAdvance));
        QCOMPARE(int(registerPin("1234", "1234").outcome), outcome);
        QCOMPARE(step(), kStepPin);
        QCOMPARE(stored(SecureStorage::kHasAccount), std::nullopt);
        QCOMPARE(stored(SecureStorage::kPin), std::nullopt);
    }

    void differentOrRefusedPinsSendNothing() {
        reachPinStep(kUser, kPassword);
        server_->clearRequestLog();
        QCOMPARE(registerPin("1234", "4321").outcome, StepOutcome::PinsDiffer);
        QCOMPARE(test::runTask(steps_.registerPin(nullptr, store(), false, "123", "123")).outcome,
                 StepOutcome::FieldsRefused);
        QVERIFY(server_->requestLog("register").isEmpty());
        QCOMPARE(stored(SecureStorage::kPin), std::nullopt);
    }

    void answerWithoutAccountIsNoSuccess() {
        reachPinStep(kUser, kPassword);
        // A success that carries a token but no user.
        QVERIFY(server_->setFault(
            "register",
            {{"body", "text"}, {"bodyText", R"({"resultData":{"authorizToken":"t","authorizValidDate":""}})"}}));
        QCOMPARE(registerPin("1234", "1234").outcome, StepOutcome::Failed);
        QCOMPARE(stored(SecureStorage::kPin), std::nullopt);
        QCOMPARE(stored(SecureStorage::kAuthorizToken), std::nullopt);
    }

    void codeRequestFailureStaysAtStepTwo() {
        RegisterModelImp().setIndex(store(), kStepCredentials);
        QCOMPARE(authorize(kUser, kPassword), StepOutcome::Done);
        QVERIFY(server_->setFault("requestPin", {{"status", 500}}));
        QCOMPARE(test::runTask(steps_.sendCode(nullptr, store())), StepOutcome::Failed);
        QCOMPARE(step(), kStepCodeMethod);
        QCOMPARE(store().read(cells::isLoadingButton), false);
    }

    void smsSwitchSendsSms() {
        RegisterModelImp().setIndex(store(), kStepCredentials);
        QCOMPARE(authorize(kUser, kPassword), StepOutcome::Done);
        RegisterModelImp().setSwitchSms(store(), true);
        QCOMPARE(store().read(cells::switchEmailRegister), false);
        QCOMPARE(test::runTask(steps_.sendCode(nullptr, store())), StepOutcome::Done);
        QCOMPARE(server_->requestLog("requestPin").last().header("metEnvio"), QStringLiteral("SMS"));
        RegisterModelImp().setSwitchSms(store(), false);
        QCOMPARE(store().read(cells::sendMethod), QStringLiteral("EMAIL"));
        QCOMPARE(test::runTask(steps_.resendCode(nullptr, store())), StepOutcome::Done);
        QCOMPARE(step(), kStepCode);
        QCOMPARE(server_->requestLog("requestPin").last().header("metEnvio"), QStringLiteral("EMAIL"));
    }

    void changeOfUserRegistersTheNewUser() {
        registerFirstUser();
        test::runTask(steps_.beginChangeOfUser(store()));
        QCOMPARE(step(), kStepPortalQuestion);
        QCOMPARE(test::runTask(readWizardMode()), WizardMode::ChangeOfUser);
        reachPinStep(kOtherUser, kOtherPassword);
        const RegistrationResult result = registerPin("4321", "4321");
        QCOMPARE(result.outcome, StepOutcome::Done);
        QVERIFY(!result.firstRegistration);
        QCOMPARE(stored(SecureStorage::kUsername), kOtherUser);
        QCOMPARE(stored(SecureStorage::kPin), QStringLiteral("4321"));
        QCOMPARE(stored(SecureStorage::kIsRegister), QStringLiteral("false"));
    }

    void abandonedChangeOfUserPutsTheAccountBack() {
        registerFirstUser();
        const auto uuid = stored(SecureStorage::kUuid);
        test::runTask(steps_.beginChangeOfUser(store()));
        RegisterModelImp().setIndex(store(), kStepCredentials);
        QCOMPARE(authorize(kOtherUser, kOtherPassword), StepOutcome::Done);
        QCOMPARE(stored(SecureStorage::kUsername), kOtherUser);
        test::runTask(steps_.leave(store()));
        QCOMPARE(step(), kWizardLeft);
        QCOMPARE(stored(SecureStorage::kUsername), kUser);
        QCOMPARE(stored(SecureStorage::kUserPassword), kPassword);
        QCOMPARE(stored(SecureStorage::kUuid), uuid);
        QCOMPARE(stored(SecureStorage::kIsRegister), QStringLiteral("false"));
    }

    void failedChangeOfUserKeepsTheAccountAndCanBeRetried() {
        registerFirstUser();
        const auto uuid = stored(SecureStorage::kUuid);
        test::runTask(steps_.beginChangeOfUser(store()));
        reachPinStep(kOtherUser, kOtherPassword, QStringLiteral("000000"));
        QCOMPARE(registerPin("4321", "4321").outcome, StepOutcome::CodeDoesNotMatch);
        QCOMPARE(stored(SecureStorage::kUsername), kUser);
        QCOMPARE(stored(SecureStorage::kUuid), uuid);
        QCOMPARE(stored(SecureStorage::kPin), QStringLiteral("1234"));
        // Back to step 3 for a new code: the attempt goes on as the new user.
        RegisterModelImp().decrementIndex(store());
        QCOMPARE(test::runTask(steps_.resendCode(nullptr, store())), StepOutcome::Done);
        QCOMPARE(server_->requestLog("requestPin").last().header("callerinfo").contains("RUI.ALMEIDA"), true);
        test::runTask(steps_.authenticate(store(), server_->lastCode()));
        QCOMPARE(registerPin("4321", "4321").outcome, StepOutcome::Done);
        QCOMPARE(stored(SecureStorage::kUsername), kOtherUser);
    }

    void recoveryRestoresTheAttempts() {
        registerFirstUser();
        test::runTask(SecureStorage().addValue(QString(kPinAttemptsLeftKey), QStringLiteral("0")));
        test::runTask(steps_.beginRecovery(store()));
        QCOMPARE(step(), kStepCodeMethod);
        QCOMPARE(stored(SecureStorage::kIsRecPin), QStringLiteral("true"));
        QCOMPARE(test::runTask(readWizardMode()), WizardMode::Recovery);
        QCOMPARE(test::runTask(steps_.sendCode(nullptr, store())), StepOutcome::Done);
        test::runTask(steps_.authenticate(store(), server_->lastCode()));
        const RegistrationResult result = registerPin("5678", "5678");
        QCOMPARE(result.outcome, StepOutcome::Done);
        QVERIFY(!result.firstRegistration);
        QCOMPARE(stored(SecureStorage::kPin), QStringLiteral("5678"));
        QCOMPARE(stored(SecureStorage::kIsRecPin), QStringLiteral("false"));
        QCOMPARE(test::runTask(PinGuard().attemptsLeft()), kPinAttempts);
    }

    void theAccountExistsWhenTheWizardShowsItsEnd() {
        reachPinStep(kUser, kPassword);
        // What the wizard's end rebuilds reads the keys at that moment.
        std::optional<QCoro::Task<std::optional<QString>>> readAtEnd;
        QObject watcher;
        store().watch(cells::indexRegister, &watcher, [&] {
            if (step() == kWizardLeft && !readAtEnd)
                readAtEnd.emplace(SecureStorage().getValueByKey(QString(SecureStorage::kHasAccount)));
        });
        QCOMPARE(registerPin("1234", "1234").outcome, StepOutcome::Done);
        QVERIFY(readAtEnd);
        QCOMPARE(test::runTask(std::move(*readAtEnd)), QStringLiteral("true"));
    }

    void aFailedRegistrationLeavesNoAccount() {
        reachPinStep(kUser, kPassword);
        QVERIFY(server_->setFault("register", {{"status", 500}}));
        QCOMPARE(registerPin("1234", "1234").outcome, StepOutcome::Failed);
        QCOMPARE(stored(SecureStorage::kHasAccount), std::nullopt);
        QCOMPARE(step(), kStepPin);
    }

    void aSecondPressWhileTheCallRunsDoesNothing_data() {
        QTest::addColumn<QString>("endpoint");
        QTest::newRow("Enviar Código") << "requestPin";
        QTest::newRow("Autorizar App") << "register";
    }
    void aSecondPressWhileTheCallRunsDoesNothing() {
        QFETCH(QString, endpoint);
        const bool registering = endpoint == u"register";
        if (registering) {
            reachPinStep(kUser, kPassword);
        } else {
            RegisterModelImp().setIndex(store(), kStepCredentials);
            QCOMPARE(authorize(kUser, kPassword), StepOutcome::Done);
        }
        server_->clearRequestLog();
        // The answer comes late enough for the second press to arrive while the first waits.
        QVERIFY(server_->setFault(endpoint, {{"delay", 300}}));
        auto press = [&]() -> QCoro::Task<StepOutcome> {
            if (!registering) {
                const StepOutcome outcome = co_await steps_.sendCode(nullptr, store());
                co_return outcome;
            }
            const RegistrationResult result = co_await steps_.registerPin(nullptr, store(), true, "1234", "1234");
            co_return result.outcome;
        };
        auto first = press();
        auto second = press();
        QCOMPARE(test::runTask(std::move(second)), StepOutcome::Ignored);
        QCOMPARE(test::runTask(std::move(first)), StepOutcome::Done);
        QCOMPARE(server_->requestLog(endpoint).size(), 1);
        QCOMPARE(step(), registering ? kWizardLeft : kStepCode);
        // Once the call has ended, the next press acts again.
        if (!registering) {
            QCOMPARE(test::runTask(steps_.resendCode(nullptr, store())), StepOutcome::Done);
            QCOMPARE(server_->requestLog(endpoint).size(), 2);
        }
    }

    void leavingWaitsForTheCallInFlight() {
        registerFirstUser();
        test::runTask(steps_.beginChangeOfUser(store()));
        reachPinStep(kOtherUser, kOtherPassword);
        QVERIFY(server_->setFault("register", {{"delay", 300}}));
        auto registering = steps_.registerPin(nullptr, store(), true, "4321", "4321");
        auto leaving = steps_.leave(store());
        QCOMPARE(test::runTask(std::move(registering)).outcome, StepOutcome::Done);
        test::runTask(std::move(leaving));
        // The new account whole: its name is not replaced by the earlier user's under its token.
        QCOMPARE(stored(SecureStorage::kUsername), kOtherUser);
        QCOMPARE(stored(SecureStorage::kUserPassword), kOtherPassword);
        QCOMPARE(stored(SecureStorage::kPin), QStringLiteral("4321"));
        QCOMPARE(step(), kWizardLeft);
    }

    void backArrowRules_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<bool>("leaves");
        QTest::newRow("first, step 0") << int(WizardMode::FirstRegistration) << 0 << false << false;
        QTest::newRow("first, step 1") << int(WizardMode::FirstRegistration) << 1 << true << false;
        QTest::newRow("change, step 0") << int(WizardMode::ChangeOfUser) << 0 << true << true;
        QTest::newRow("change, step 3") << int(WizardMode::ChangeOfUser) << 3 << true << false;
        QTest::newRow("change, left") << int(WizardMode::ChangeOfUser) << -1 << false << false;
        QTest::newRow("recovery, step 2") << int(WizardMode::Recovery) << 2 << true << true;
        QTest::newRow("recovery, step 4") << int(WizardMode::Recovery) << 4 << true << false;
        QTest::newRow("login") << int(WizardMode::SignedOut) << 2 << false << false;
    }
    void backArrowRules() {
        QFETCH(int, mode);
        QFETCH(int, index);
        QFETCH(bool, shown);
        QFETCH(bool, leaves);
        QCOMPARE(arrowShown(WizardMode(mode), index), shown);
        QCOMPARE(arrowLeaves(WizardMode(mode), index), leaves);
    }
};

QTEST_GUILESS_MAIN(TestRegisterSteps)
#include "tst_register_steps.moc"
