#include "UI/auth/auth_widgets.h"
#include "UI/auth/code_input.h"
#include "UI/auth/nav_bar_login_register.h"
#include "UI/auth/register.h"
#include "UI/auth/register_code.h"
#include "UI/auth/register_code_submission_method.h"
#include "UI/auth/register_nav_screen.h"
#include "UI/auth/register_pin.h"
#include "UI/auth/register_quaynet.h"
#include "accessible_finder.h"
#include "auth_tests_common.h"
#include "connectivity/connectivity_plugin.h"
#include "headless_engine.h"
#include "secure_storage/secure_storage_plugin.h"
#include "standin_session.h"
#include "state/registration_cells.h"
#include "ui_items/basics/my_button.h"
#include "ui_items/basics/my_label.h"
#include "ui_items/form/my_text_form_field.h"
#include "utils/platform_channels.h"
#include "view_model/auth/register_model.h"
#include "view_model/auth/register_steps.h"

#include "toolkit/app_host.h"
#include "toolkit/popup.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QToolButton>
#include <QtTest>

using namespace tw;

class TestRegisterWizard : public QObject {
    Q_OBJECT
    test::HeadlessEngine engine_{TwSecureStoragePluginRegisterWithRegistrar, TwConnectivityPluginRegisterWithRegistrar};
    std::unique_ptr<test::StandinServer> server_;
    std::unique_ptr<ui::AppHost> host_;
    std::unique_ptr<state::Store> store_;
    QPointer<RegisterNavScreen> wizard_;

    template <typename Step>
    Step* step() {
        return qobject_cast<Step*>(wizard_->step());
    }
    static void type(kit::MyTextFormField* field, const QString& text) {
        field->editor()->clear();
        QTest::keyClicks(field->editor(), text);
    }
    template <typename Screen, typename Signal>
    static void pressAndWait(Screen* screen, Signal signal, QWidget* button) {
        QSignalSpy handled(screen, signal);
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(!handled.isEmpty() || handled.wait(20000));
    }

private Q_SLOTS:
    void initTestCase() {
        platform::attach(engine_.messenger());
        const QString failed = test::startStandinInPortuguese(server_);
        QVERIFY2(failed.isEmpty(), qPrintable(failed));
    }
    void init() {
        test::startFirstRegistration(store_, host_);
        host_->navigator()->push(new QWidget, ui::Transition::None);
        wizard_ = new RegisterNavScreen(*store_);
        host_->navigator()->push(wizard_, ui::Transition::None);
    }
    void cleanup() {
        host_.reset();
        server_->clearFaults();
    }

    void aFirstRegistrationThroughTheScreens() {
        // Step 0 has no arrow in a first registration.
        QTRY_VERIFY(wizard_->bar()->isSettled());
        QVERIFY(!wizard_->bar()->backButton()->isVisible());
        QTest::mouseClick(step<RegisterQuaynet>()->yesButton(), Qt::LeftButton);

        // Step 1: refused fields open dialog 2 and store nothing.
        QTRY_VERIFY(step<Register>());
        QTRY_VERIFY(wizard_->bar()->isSettled());
        QVERIFY(wizard_->bar()->backButton()->isVisible());
        auto* credentials = step<Register>();
        QVERIFY(credentials->passwordField()->hidesText());
        type(credentials->usernameField(), QStringLiteral("de"));
        type(credentials->passwordField(), QStringLiteral("Dem"));
        pressAndWait(credentials, &Register::authorizeHandled, credentials->authorizeButton());
        QCOMPARE(host_->popupCount(), 1);
        QVERIFY(!test::storedKey(SecureStorage::kUsername));
        host_->topPopup()->dismiss();
        QTRY_COMPARE(host_->popupCount(), 0);
        type(credentials->usernameField(), QStringLiteral("demo"));
        type(credentials->passwordField(), QStringLiteral("Demo#2026"));
        QTest::mouseClick(credentials->authorizeButton(), Qt::LeftButton);

        // Step 2: SMS chosen, the code requested.
        QTRY_VERIFY_WITH_TIMEOUT(step<RegisterCodeSubmissionMethod>(), 20000);
        auto* method = step<RegisterCodeSubmissionMethod>();
        QTest::mouseClick(method->smsSwitch(), Qt::LeftButton);
        QCOMPARE(store_->read(cells::sendMethod), QStringLiteral("SMS"));
        QVERIFY(!method->emailSwitch()->isChecked());
        QTest::mouseClick(method->sendButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(step<RegisterCode>(), 20000);
        QCOMPARE(test::snackText(*host_), QStringLiteral("Código enviado"));
        QCOMPARE(store_->read(cells::isLoadingButton), false);

        // Step 3: the code from the stand-in, typed box by box.
        const QString code = server_->lastCode();
        QCOMPARE(code.size(), CodeInput::kLength);
        auto* codeStep = step<RegisterCode>();
        for (int i = 0; i < CodeInput::kLength; ++i)
            QTest::keyClick(codeStep->codeInput()->box(i), code.at(i).toLatin1());
        QCOMPARE(codeStep->codeInput()->text(), code);
        QTest::mouseClick(codeStep->authenticateButton(), Qt::LeftButton);

        // Step 4: different PINs are refused; equal ones register and open the login.
        QTRY_VERIFY(step<RegisterPin>());
        auto* pinStep = step<RegisterPin>();
        QVERIFY(pinStep->pinField()->hidesText() && pinStep->confirmationField()->hidesText());
        type(pinStep->pinField(), QStringLiteral("1234"));
        type(pinStep->confirmationField(), QStringLiteral("1235"));
        pressAndWait(pinStep, &RegisterPin::authorizeHandled, pinStep->authorizeButton());
        QCOMPARE(test::snackText(*host_), QStringLiteral("Os PINs são diferentes"));
        QVERIFY(!test::storedKey(SecureStorage::kPin));
        type(pinStep->confirmationField(), QStringLiteral("1234"));
        QTest::mouseClick(pinStep->authorizeButton(), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(host_->navigator()->top()->objectName(), QStringLiteral("Login"), 20000);
        QCOMPARE(test::snackText(*host_), QStringLiteral("Autorização concedida"));
        QCOMPARE(test::storedKey(SecureStorage::kHasAccount), QStringLiteral("true"));
        QCOMPARE(test::storedKey(SecureStorage::kPin), QStringLiteral("1234"));
        QCOMPARE(test::storedKey(SecureStorage::kPinNum), code);
        QCOMPARE(test::storedKey(SecureStorage::kIsRegister), QStringLiteral("false"));
        QCOMPARE(store_->read(cells::indexRegister), auth::kWizardLeft);
        const auto pinRequests = server_->requestLog(QStringLiteral("requestPin"));
        QVERIFY(!pinRequests.isEmpty());
    }

    void theCodeRefusalsKeepStepFour_data() {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("shown");
        QTest::newRow("invalid") << "err.pin_invalid"
                                 << "O código não corresponde";
        QTest::newRow("expired") << "err.pin_expired"
                                 << "O código expirou";
    }
    void theCodeRefusalsKeepStepFour() {
        QFETCH(QString, fault);
        QFETCH(QString, shown);
        QVERIFY(server_->setFault(QStringLiteral("register"),
                                  QJsonObject{{"status", 400}, {"statusmessage", fault}, {"times", 1}}));
        test::storeKey(SecureStorage::kUsername, QStringLiteral("demo"));
        test::storeKey(SecureStorage::kUserPassword, QStringLiteral("Demo#2026"));
        test::storeKey(SecureStorage::kPinNum, QStringLiteral("000000"));
        auth::RegisterModelImp().setIndex(*store_, auth::kStepPin);
        auto* pinStep = step<RegisterPin>();
        QVERIFY(pinStep);
        type(pinStep->pinField(), QStringLiteral("4321"));
        type(pinStep->confirmationField(), QStringLiteral("4321"));
        pressAndWait(pinStep, &RegisterPin::authorizeHandled, pinStep->authorizeButton());
        QCOMPARE(test::snackText(*host_), shown);
        QCOMPARE(store_->read(cells::indexRegister), auth::kStepPin);
        QVERIFY(!test::storedKey(SecureStorage::kHasAccount));
        server_->clearFaults();
    }

    // Every failed credential check is told, and read out: the step stays, with the typed values
    // stored and the busy spinner stopped.
    void aFailedCredentialCheckIsTold_data() {
        QTest::addColumn<QJsonObject>("fault");
        QTest::newRow("server error") << QJsonObject{{"status", 500}, {"times", 1}};
        QTest::newRow("malformed JSON") << QJsonObject{{"body", "malformed"}, {"times", 1}};
        QTest::newRow("wrongly typed field") << QJsonObject{{"body", "wrongtype"}, {"times", 1}};
        QTest::newRow("body cut short") << QJsonObject{{"cut", "half"}, {"times", 1}};
        QTest::newRow("invalid credentials refused")
            << QJsonObject{{"status", 401}, {"statusmessage", "err.invalid_credentials"}, {"times", 1}};
    }
    void aFailedCredentialCheckIsTold() {
        QFETCH(QJsonObject, fault);
        QVERIFY(server_->setFault(QStringLiteral("verifyCredentials"), fault));
        auth::RegisterModelImp().setIndex(*store_, auth::kStepCredentials);
        auto* credentials = step<Register>();
        QVERIFY(credentials);
        type(credentials->usernameField(), QStringLiteral("demo"));
        type(credentials->passwordField(), QStringLiteral("Demo#2026"));
        pressAndWait(credentials, &Register::authorizeHandled, credentials->authorizeButton());
        QCOMPARE(test::snackText(*host_), QStringLiteral("Aconteceu um erro"));
        QVERIFY(host_->snackBar()->isVisible());
        QVERIFY(test::findShownIn(host_.get(), QStringLiteral("Aconteceu um erro"), QAccessible::AlertMessage));
        QCOMPARE(store_->read(cells::indexRegister), auth::kStepCredentials);
        QCOMPARE(store_->read(cells::isLoadingButton), false);
        QCOMPARE(test::storedKey(SecureStorage::kUsername), QStringLiteral("demo"));
        server_->clearFaults();
    }

    void theSystemBackLeavesARecovery() {
        test::storeKey(SecureStorage::kHasAccount, QStringLiteral("true"));
        test::storeKey(SecureStorage::kIsRegister, QStringLiteral("false"));
        test::storeKey(SecureStorage::kIsRecPin, QStringLiteral("true"));
        auth::RegisterModelImp().setIndex(*store_, auth::kStepCode);
        QTRY_VERIFY(wizard_->bar()->isSettled());
        // At step 3 of a recovery the arrow goes one step back.
        QTest::mouseClick(wizard_->bar()->backButton(), Qt::LeftButton);
        QTRY_COMPARE(store_->read(cells::indexRegister), auth::kStepCodeMethod);
        QVERIFY(host_->handleBack());
        QTRY_COMPARE(host_->navigator()->depth(), 1);
        QTRY_COMPARE(test::storedKey(SecureStorage::kIsRecPin), QStringLiteral("false"));
        QCOMPARE(store_->read(cells::indexRegister), auth::kWizardLeft);
    }
};

QTEST_MAIN(TestRegisterWizard)
#include "tst_register_wizard.moc"
