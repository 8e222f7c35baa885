#include "view_model/auth/register_steps.h"

#include "l10n/app_localizations.h"
#include "l10n/auth_texts.h"
#include "state/global_cells.h"
#include "state/registration_cells.h"
#include "state/store.h"
#include "tw/method_channel.h"
#include "utils/app_error.h"
#include "utils/console.h"
#include "utils/detached.h"
#include "utils/keyring_refused.h"
#include "utils/secure_storage.h"
#include "view_model/auth/account_backup.h"
#include "view_model/auth/pin_guard.h"
#include "view_model/auth/register_model.h"
#include "view_model/auth/turns.h"

namespace tw::auth {

namespace {
const QString kTrue = QStringLiteral("true");
const QString kFalse = QStringLiteral("false");

QString key(QLatin1StringView name) { return QString(name); }

// One backend call of the wizard at a time. A second press while one runs would move the
// wizard twice (skipping a step), or send values that a later press has half overwritten.
Turns& stepCalls() {
    static Turns turns;
    return turns;
}

QString text(const l10n::TextPair& pair) { return AppLocalizations::of().text(pair); }

void setTitle(state::Store& ref, QString title) { ref.set(cells::navbarTitle, std::move(title)); }

QCoro::Task<> fetchAndStoreAppParameters(QPointer<QObject> screen) {
    RegisterModelImp model;
    co_await model.saveAppParametersBD(co_await model.getAppParametersService(screen));
}

// A registration answer that cannot sign the user in is no success.
void requireAccount(const RegisterDetailsObject& details) {
    if (details.authorizToken.isEmpty() || details.userData.idUser.isEmpty())
        throw AppException(QStringLiteral("The registration answer holds no account"));
}

// The account, and the end of the mode and of the kept values, are stored together or not at all:
// a refusal of the keyring part-way leaves no account of two users, and a retry starts over.
QCoro::Task<> saveUserSettings(const RegisterDetailsObject& details, const QString& pin, bool firstRegistration) {
    QList<SecureStorage::KeyValue> account{
        {key(SecureStorage::kPin), pin},
        {key(SecureStorage::kAuthorizToken), details.authorizToken},
        {key(SecureStorage::kAuthorizValidDate), details.authorizValidDate},
        {key(SecureStorage::kIdUser), details.userData.idUser},
        {key(SecureStorage::kIdUserEntity), QString::number(details.userData.idUserEntity)},
        {key(SecureStorage::kTxtEmail), details.userData.txtEmail},
        {key(SecureStorage::kTxtName), details.userData.txtName},
        {key(SecureStorage::kTxtPhone), details.userData.txtPhone},
        {key(SecureStorage::kIsRegister), kFalse},
        {key(SecureStorage::kIsRecPin), kFalse},
        PinGuard::attemptsRestored(),
    };
    account += AccountBackup::discarded();
    // Last: the screens that the wizard's end rebuilds read the account by it.
    if (firstRegistration) account.append({key(SecureStorage::kHasAccount), kTrue});
    co_await SecureStorage().addValues(std::move(account));
}

// What a failed step tells; the console has its text.
StepOutcome failedStep(std::exception_ptr failure) {
    if (isNoInternetConnection(failure)) return StepOutcome::NoInternet;
    if (isKeyringRefused(failure)) return StepOutcome::KeyringRefused;
    return StepOutcome::Failed;
}

QCoro::Task<StepOutcome> requestCode(QPointer<QObject> screen, state::Store& ref, bool busy) {
    RegisterModelImp model;
    std::exception_ptr failure;
    try {
        co_await AccountBackup().resumeAttempt();
        if (busy) model.setIsLoadingButton(ref, true);
        const RequestPinDetailsObject answer = co_await model.getPinDetails(screen, ref);
        if (busy) model.setIsLoadingButton(ref, false);
        co_await SecureStorage().addValue(key(SecureStorage::kValidadData), answer.validadData);
        co_return StepOutcome::Done;
    } catch (...) {
        failure = std::current_exception();
    }
    if (busy) model.setIsLoadingButton(ref, false);
    if (!isNoInternetConnection(failure)) console::printLine(QStringLiteral("Error: ") + errorText(failure));
    co_return failedStep(failure);
}
}  // namespace

QString failureText(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const AppException& e) {
        return e.message();
    } catch (const PlatformException& e) {
        return e.message();
    } catch (...) {
        console::printLine(QStringLiteral("Nao existe .message no onError"));
        return {};
    }
}

QCoro::Task<WizardMode> readWizardMode() {
    SecureStorage storage;
    const auto hasAccount = co_await storage.getValueByKey(key(SecureStorage::kHasAccount));
    const auto isRegister = co_await storage.getValueByKey(key(SecureStorage::kIsRegister));
    const auto isRecPin = co_await storage.getValueByKey(key(SecureStorage::kIsRecPin));
    if (!hasAccount) co_return WizardMode::FirstRegistration;
    if (isRegister == kTrue) co_return WizardMode::ChangeOfUser;
    if (isRecPin == kTrue) co_return WizardMode::Recovery;
    co_return WizardMode::SignedOut;
}

bool arrowShown(WizardMode mode, int index) {
    switch (mode) {
    case WizardMode::FirstRegistration: return index > kStepPortalQuestion;
    case WizardMode::ChangeOfUser: return index >= kStepPortalQuestion;
    case WizardMode::Recovery: return index >= kStepCodeMethod;
    case WizardMode::SignedOut: return false;
    }
    return false;
}

bool arrowLeaves(WizardMode mode, int index) {
    return (mode == WizardMode::ChangeOfUser && index == kStepPortalQuestion) ||
           (mode == WizardMode::Recovery && index == kStepCodeMethod);
}

QCoro::Task<StepOutcome> RegisterSteps::authorizeCredentials(QPointer<QObject> screen, state::Store& ref,
                                                             bool fieldsValid, QString username, QString password) {
    const auto turn = stepCalls().tryTake();
    if (!turn) co_return StepOutcome::Ignored;
    if (!fieldsValid) co_return StepOutcome::FieldsRefused;
    RegisterModelImp model;
    std::exception_ptr failure;
    try {
        co_await AccountBackup().resumeAttempt();
        // Both or neither: the check and a retry never read a user name with another's password.
        const QList<SecureStorage::KeyValue> credentials{{key(SecureStorage::kUsername), username},
                                                         {key(SecureStorage::kUserPassword), password}};
        co_await SecureStorage().addValues(credentials);
        model.setIsLoadingButton(ref, true);
        const RegisterVerifyCredentialsObject answer = co_await model.getUserVerifyCredentials(screen);
        model.setIsLoadingButton(ref, false);
        if (!answer.flagValid) co_return StepOutcome::InvalidCredentials;
        model.incrementIndex(ref);
        detached(fetchAndStoreAppParameters(screen));
        co_return StepOutcome::Done;
    } catch (...) {
        failure = std::current_exception();
    }
    model.setIsLoadingButton(ref, false);
    console::printLine(QStringLiteral("error getUserVerifyCredentials: ") + errorText(failure));
    co_return failedStep(failure);
}

QCoro::Task<StepOutcome> RegisterSteps::sendCode(QPointer<QObject> screen, state::Store& ref) {
    const auto turn = stepCalls().tryTake();
    if (!turn) co_return StepOutcome::Ignored;
    const StepOutcome outcome = co_await requestCode(screen, ref, true);
    if (outcome == StepOutcome::Done) RegisterModelImp().incrementIndex(ref);
    co_return outcome;
}

QCoro::Task<StepOutcome> RegisterSteps::resendCode(QPointer<QObject> screen, state::Store& ref) {
    const auto turn = stepCalls().tryTake();
    if (!turn) co_return StepOutcome::Ignored;
    const StepOutcome outcome = co_await requestCode(screen, ref, false);
    co_return outcome;
}

QCoro::Task<StepOutcome> RegisterSteps::authenticate(state::Store& ref, QString code) {
    const auto turn = stepCalls().tryTake();
    if (!turn) co_return StepOutcome::Ignored;
    std::exception_ptr failure;
    try {
        co_await SecureStorage().addValue(key(SecureStorage::kPinNum), code);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        console::printLine(QStringLiteral("Error: ") + errorText(failure));
        co_return failedStep(failure);
    }
    RegisterModelImp().incrementIndex(ref);
    co_return StepOutcome::Done;
}

QCoro::Task<RegistrationResult> RegisterSteps::registerPin(QPointer<QObject> screen, state::Store& ref,
                                                           bool fieldsValid, QString pin, QString confirmation) {
    const auto turn = stepCalls().tryTake();
    if (!turn) co_return RegistrationResult{StepOutcome::Ignored};
    if (!fieldsValid) co_return RegistrationResult{StepOutcome::FieldsRefused};
    if (pin != confirmation) co_return RegistrationResult{StepOutcome::PinsDiffer};
    RegisterModelImp model;
    SecureStorage storage;
    std::exception_ptr failure;
    try {
        co_await AccountBackup().resumeAttempt();
        model.setIsLoadingButton(ref, true);
        co_await storage.generateUUIDOnRegister();
        const bool hadAccount = (co_await storage.getValueByKey(key(SecureStorage::kHasAccount))).has_value();
        const RegisterDetailsObject details = co_await model.putAppRegister(screen);
        requireAccount(details);
        // Before the wizard shows its end: a failed write keeps the wizard at its last step.
        co_await saveUserSettings(details, pin, !hadAccount);
        setTitle(ref, text(l10n::auth::kTitleLogin));
        model.setIsLoadingButton(ref, false);
        ref.toggle(cells::refreshFlagLogin);
        model.setIndex(ref, kWizardLeft);
        co_return RegistrationResult{StepOutcome::Done, !hadAccount};
    } catch (...) {
        failure = std::current_exception();
    }
    model.setIsLoadingButton(ref, false);
    // A keyring that refused is not asked again (each ask of a locked one may prompt once more);
    // the attempt's values then stay in the account's place until the next backend call of the
    // wizard, or the next start, puts things right.
    if (!isKeyringRefused(failure)) {
        try {
            co_await AccountBackup().suspendAttempt();
        } catch (const std::exception& error) {
            console::printLine(QStringLiteral("The account's kept values are not back: ") +
                               QString::fromUtf8(error.what()));
        }
    }
    if (isNoInternetConnection(failure) || isKeyringRefused(failure)) co_return RegistrationResult{failedStep(failure)};
    const QString text = failureText(failure);
    if (text == u"err.pin_invalid") co_return RegistrationResult{StepOutcome::CodeDoesNotMatch};
    if (text == u"err.pin_expired") co_return RegistrationResult{StepOutcome::CodeExpired};
    console::printLine(QStringLiteral("error on appregister: ") + errorText(failure));
    co_return RegistrationResult{StepOutcome::Failed};
}

QCoro::Task<> RegisterSteps::leave(state::Store& ref) {
    // After the call in flight: the account's values must not come back under its answer.
    auto next = stepCalls().take();
    const Turns::Turn turn = co_await next;
    const WizardMode mode = co_await readWizardMode();
    AccountBackup::Changes modeEnded;
    if (mode == WizardMode::ChangeOfUser) modeEnded.append({key(SecureStorage::kIsRegister), kFalse});
    if (mode == WizardMode::Recovery) modeEnded.append({key(SecureStorage::kIsRecPin), kFalse});
    // The keys first: a refusal of the keyring leaves the wizard where it was.
    co_await AccountBackup().putBack(std::move(modeEnded));
    RegisterModelImp().setIndex(ref, kWizardLeft);
    setTitle(ref, text(l10n::auth::kTitleLogin));
}

bool RegisterSteps::callInFlight() { return stepCalls().busy(); }

QCoro::Task<bool> RegisterSteps::beginChangeOfUser(state::Store& ref) {
    const auto turn = stepCalls().tryTake();
    if (!turn) co_return false;
    const AccountBackup::Changes modeBegun{{key(SecureStorage::kIsRegister), kTrue}};
    co_await AccountBackup().keep(modeBegun);
    RegisterModelImp().setIndex(ref, kStepPortalQuestion);
    setTitle(ref, text(l10n::auth::kTitleAuthorization));
    co_return true;
}

QCoro::Task<bool> RegisterSteps::beginRecovery(state::Store& ref) {
    const auto turn = stepCalls().tryTake();
    if (!turn) co_return false;
    const AccountBackup::Changes modeBegun{{key(SecureStorage::kIsRecPin), kTrue}};
    co_await AccountBackup().keep(modeBegun);
    RegisterModelImp().setIndex(ref, kStepCodeMethod);
    setTitle(ref, text(l10n::auth::kTitleAuthorization));
    co_return true;
}

}  // namespace tw::auth
