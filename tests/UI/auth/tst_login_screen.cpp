#include "UI/auth/auth_widgets.h"
#include "UI/auth/login.h"
#include "UI/auth/nav_bar_login_register.h"
#include "UI/auth/register_nav_screen.h"
#include "auth_tests_common.h"
#include "connectivity/connectivity_plugin.h"
#include "headless_engine.h"
#include "l10n/app_localizations.h"
#include "secure_storage/secure_storage_plugin.h"
#include "state/global_cells.h"
#include "state/registration_cells.h"
#include "ui_items/basics/my_button.h"
#include "ui_items/basics/my_label.h"
#include "ui_items/form/my_text_form_field.h"
#include "utils/platform_channels.h"
#include "view_model/auth/pin_guard.h"
#include "view_model/auth/register_model.h"
#include "view_model/auth/register_steps.h"

#include "toolkit/app_host.h"
#include "toolkit/popup.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QToolButton>
#include <QtTest>

using namespace tw;

class TestLoginScreen : public QObject {
    Q_OBJECT
    test::HeadlessEngine engine_{TwSecureStoragePluginRegisterWithRegistrar, TwConnectivityPluginRegisterWithRegistrar};
    std::unique_ptr<ui::AppHost> host_;
    std::unique_ptr<state::Store> store_;
    QPointer<Login> login_;

    // Types the PIN, presses "Aceder" and waits for the end of its handling.
    void tryPin(const QString& pin) {
        QLineEdit* editor = login_->pinField()->editor();
        editor->clear();
        QTest::keyClicks(editor, pin);
        QSignalSpy handled(login_.data(), &Login::loginHandled);
        QTest::mouseClick(login_->loginButton(), Qt::LeftButton);
        QVERIFY(!handled.isEmpty() || handled.wait(10000));
    }

private Q_SLOTS:
    void initTestCase() {
        platform::attach(engine_.messenger());
        LanguageState::instance().setLocale(QLocale(QLocale::Portuguese));
    }
    void init() {
        test::runTask(SecureStorage().deleteAllValues());
        test::storeKey(SecureStorage::kHasAccount, QStringLiteral("true"));
        test::storeKey(SecureStorage::kPin, QStringLiteral("1234"));
        test::storeKey(SecureStorage::kUsername, QStringLiteral("demo"));
        store_ = std::make_unique<state::Store>();
        host_ = test::shownHost();
        login_ = new Login(*store_);
        host_->navigator()->push(login_, ui::Transition::None);
    }
    void cleanup() { host_.reset(); }

    void greetsTheStoredUser() {
        QTRY_VERIFY(login_->greeting()->text().startsWith(QStringLiteral("Olá ")));
        QVERIFY(login_->greeting()->text().contains(QStringLiteral("emo"), Qt::CaseInsensitive));
        QTRY_VERIFY(login_->bar()->isSettled());
        QVERIFY(!login_->bar()->backButton()->isVisible());
        QVERIFY(login_->pinField()->hidesText());
    }

    void shortPinsAreRefusedWithoutUsingAnAttempt() {
        tryPin(QStringLiteral("12"));
        QCOMPARE(test::snackText(*host_), QStringLiteral("Os campos não são válidos"));
        QCOMPARE(test::runTask(auth::PinGuard().attemptsLeft()), auth::kPinAttempts);
    }

    void threeWrongPinsLockUntilRecovery() {
        tryPin(QStringLiteral("999"));
        QCOMPARE(test::snackText(*host_), QStringLiteral("Dispõe de 2 tentativas restantes"));
        tryPin(QStringLiteral("9999"));
        QCOMPARE(test::snackText(*host_), QStringLiteral("Dispõe de 1 tentativas restantes"));
        QCOMPARE(host_->popupCount(), 0);
        tryPin(QStringLiteral("9999"));
        QCOMPARE(test::snackText(*host_), QStringLiteral("Dispõe de 0 tentativas restantes"));
        QCOMPARE(host_->popupCount(), 1);
        host_->topPopup()->dismiss();
        QTRY_COMPARE(host_->popupCount(), 0);

        // Locked: even the right PIN is refused, and a new login screen does not reset the count.
        login_ = new Login(*store_);
        host_->navigator()->replaceAll(login_, ui::Transition::None);
        tryPin(QStringLiteral("1234"));
        QCOMPARE(test::snackText(*host_), QStringLiteral("Dispõe de 0 tentativas restantes"));
        QCOMPARE(host_->navigator()->depth(), 1);
        QCOMPARE(host_->popupCount(), 1);

        // Dialog 3's link opens the recovery at the code-delivery step.
        auto* link = host_->topPopup()->findChild<QWidget*>(QStringLiteral("recoverAccessLink"));
        QVERIFY(link);
        QTest::mouseClick(link, Qt::LeftButton);
        QTRY_COMPARE(host_->navigator()->depth(), 2);
        auto* wizard = qobject_cast<RegisterNavScreen*>(host_->navigator()->top());
        QVERIFY(wizard);
        QCOMPARE(store_->read(cells::indexRegister), auth::kStepCodeMethod);
        QCOMPARE(test::storedKey(SecureStorage::kIsRecPin), QStringLiteral("true"));
        QCOMPARE(store_->read(cells::navbarTitle), QStringLiteral("Autorização"));
        QTRY_VERIFY(wizard->bar()->isSettled());
        QVERIFY(wizard->bar()->backButton()->isVisible());
    }

    void pressesWhileThePinIsCheckedAreDropped() {
        QTest::keyClicks(login_->pinField()->editor(), QStringLiteral("9999"));
        QSignalSpy handled(login_.data(), &Login::loginHandled);
        for (int i = 0; i < 3; ++i) QTest::mouseClick(login_->loginButton(), Qt::LeftButton);
        QVERIFY(handled.wait(10000));
        QCOMPARE(test::snackText(*host_), QStringLiteral("Dispõe de 2 tentativas restantes"));
        // A press after the check has ended is handled; by its end any press still running
        // would have ended too.
        QTest::mouseClick(login_->loginButton(), Qt::LeftButton);
        QTRY_COMPARE(handled.size(), 2);
        QCOMPARE(test::snackText(*host_), QStringLiteral("Dispõe de 1 tentativas restantes"));
        QCOMPARE(test::runTask(auth::PinGuard().attemptsLeft()), 1);
        QCOMPARE(handled.size(), 2);
    }

    void theRightPinOpensTheShell() {
        tryPin(QStringLiteral("9999"));
        tryPin(QStringLiteral("1234"));
        QTRY_COMPARE(host_->navigator()->top()->objectName(), QStringLiteral("BottomNavScreen"));
        QCOMPARE(test::storedKey(SecureStorage::kIsRegister), QStringLiteral("false"));
        QCOMPARE(test::storedKey(SecureStorage::kIsRecPin), QStringLiteral("false"));
        // A right PIN gives back the attempts a wrong one used.
        QCOMPARE(test::runTask(auth::PinGuard().attemptsLeft()), auth::kPinAttempts);
    }

    void withoutAStoredPinTheUserDoesNotExist() {
        test::storeKey(SecureStorage::kPin, std::nullopt);
        tryPin(QStringLiteral("1234"));
        QCOMPARE(test::snackText(*host_), QStringLiteral("Username não existe"));
        QCOMPARE(host_->navigator()->depth(), 1);
    }

    void changeOfUserIsLeftByTheArrowAtItsFirstStep() {
        QTest::mouseClick(login_->changeUserLink(), Qt::LeftButton);
        QTRY_COMPARE(host_->navigator()->depth(), 2);
        auto* wizard = qobject_cast<RegisterNavScreen*>(host_->navigator()->top());
        QVERIFY(wizard);
        QCOMPARE(store_->read(cells::indexRegister), auth::kStepPortalQuestion);
        QCOMPARE(test::storedKey(SecureStorage::kIsRegister), QStringLiteral("true"));
        QTRY_VERIFY(wizard->bar()->isSettled());
        QVERIFY(wizard->bar()->backButton()->isVisible());
        QTest::mouseClick(wizard->bar()->backButton(), Qt::LeftButton);
        QTRY_COMPARE(host_->navigator()->depth(), 1);
        QCOMPARE(test::storedKey(SecureStorage::kIsRegister), QStringLiteral("false"));
        QCOMPARE(store_->read(cells::navbarTitle), QStringLiteral("Aceder"));
        QCOMPARE(store_->read(cells::indexRegister), auth::kWizardLeft);
        QCOMPARE(test::storedKey(SecureStorage::kUsername), QStringLiteral("demo"));
    }
};

QTEST_MAIN(TestLoginScreen)
#include "tst_login_screen.moc"
