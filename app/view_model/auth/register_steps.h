// What the wizard's buttons do (steps 1 to 4, the leave action), as outcomes that the step
// screens turn into snack bars, dialogs and navigation.
#pragma once

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QString>

namespace tw::state {
class Store;
}

namespace tw::auth {

// The mode of the wizard, told by the stored keys.
enum class WizardMode {
    FirstRegistration,  // no "hasAccount"
    ChangeOfUser,       // "isRegister" "true"
    Recovery,           // "isRecPin" "true"
    SignedOut,          // neither: the login screen
};
QCoro::Task<WizardMode> readWizardMode();
// The app bar's back arrow at step `index` of the mode.
bool arrowShown(WizardMode mode, int index);
// Whether the arrow leaves the wizard there, rather than going one step back.
bool arrowLeaves(WizardMode mode, int index);

enum class StepOutcome {
    Done,                // the step moved on (or the action succeeded)
    FieldsRefused,       // a field was refused
    InvalidCredentials,  // the portal refused the credentials
    PinsDiffer,
    NoInternet,
    Failed,  // the step's generic failure
    CodeDoesNotMatch,
    CodeExpired,
    KeyringRefused,  // the keyring refused: the step stored nothing and stays
    Ignored,         // another call of the wizard was in flight: this press did nothing
};

struct RegistrationResult {
    StepOutcome outcome;
    bool firstRegistration = false;  // the wizard ends by pushing Login rather than closing
};

class RegisterSteps {
public:
    // Step 1, "Autorizar App": stores the credentials, checks them, moves on and fetches the
    // application parameters without waiting.
    QCoro::Task<StepOutcome> authorizeCredentials(QPointer<QObject> screen, state::Store& ref, bool fieldsValid,
                                                  QString username, QString password);
    // Step 2, "Enviar Código": with the busy flag; moves to step 3 on success.
    QCoro::Task<StepOutcome> sendCode(QPointer<QObject> screen, state::Store& ref);
    // Step 3, "Reenviar código?": the same request, without the busy flag, staying at step 3.
    QCoro::Task<StepOutcome> resendCode(QPointer<QObject> screen, state::Store& ref);
    // Step 3, "Autenticar": stores the typed code and moves to step 4.
    QCoro::Task<StepOutcome> authenticate(state::Store& ref, QString code);
    // Step 4, "Autorizar App": registers and, when accepted, saves the account and ends the
    // wizard.
    QCoro::Task<RegistrationResult> registerPin(QPointer<QObject> screen, state::Store& ref, bool fieldsValid,
                                                QString pin, QString confirmation);
    // Leaving a change of user or a recovery (back arrow or system back): the mode's key "false"
    // and the account's kept values put back, once the call in flight has ended, then step -1.
    // Throws KeyringRefused, changing nothing, when the keyring refuses.
    QCoro::Task<> leave(state::Store& ref);

    // Login's "Mudar de utilizador" and "Esqueci-me do PIN", and dialog 3's link: keep the
    // account aside, store the mode's key and open the wizard's first step of that mode. False
    // when another press is being handled: the wizard is not opened twice.
    QCoro::Task<bool> beginChangeOfUser(state::Store& ref);
    QCoro::Task<bool> beginRecovery(state::Store& ref);

    // A call of the wizard is running; presses meanwhile are dropped (leave waits for it).
    static bool callInFlight();
};

// The text of a failure, as the steps compare it; printed and empty when it carries none.
QString failureText(std::exception_ptr error);

}  // namespace tw::auth
