/*
 * Tests the PIN confirmation screen in a headless host, with the locale set to Portuguese once for
 * the whole case. Before each test, init stores "1234" as the PIN and pushes a fresh ConfirmPin
 * over a new store. Each test then picks which confirmed action the screen runs through
 * ConfirmPinImp().setIndex, types PINs and presses proceed. The only action registered, the one at
 * kBrokenBoxReportIndex, adds one to runs_ and returns succeeds_. The tests read runs_ to learn
 * whether and how often a correct PIN led to the action.
 */
#include "UI/confirmPin/confirm_pin.h"
#include "auth_tests_common.h"
#include "headless_engine.h"
#include "l10n/app_localizations.h"
#include "secure_storage/secure_storage_plugin.h"
#include "state/registration_cells.h"
#include "ui_items/basics/my_button.h"
#include "ui_items/form/my_text_form_field.h"
#include "utils/platform_channels.h"
#include "view_model/auth/pin_guard.h"
#include "view_model/confirmPin/confirm_pin_model.h"

#include "toolkit/popup.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QtTest>

using namespace tw;

class TestConfirmPin : public QObject {
    Q_OBJECT
    test::HeadlessEngine engine_{TwSecureStoragePluginRegisterWithRegistrar};
    std::unique_ptr<ui::AppHost> host_;
    std::unique_ptr<state::Store> store_;
    // A QPointer reads as null, rather than dangling, once the screen object has been deleted.
    QPointer<ConfirmPin> screen_;
    int runs_ = 0;
    // The result the registered action reports; theActionRunsOnceAfterItSucceeded sets it from its
    // data row.
    bool succeeds_ = true;

    // Clears the field first, so each try replaces the text rather than appending to the last PIN.
    void tryPin(const QString& pin) {
        screen_->pinField()->editor()->clear();
        QTest::keyClicks(screen_->pinField()->editor(), pin);
        // The spy is made before the click, so it catches a proceedHandled that is emitted during
        // the click itself.
        QSignalSpy handled(screen_.data(), &ConfirmPin::proceedHandled);
        QTest::mouseClick(screen_->proceedButton(), Qt::LeftButton);
        // An emission already caught passes at once; otherwise the spy waits up to 10 s for
        // asynchronous handling.
        QVERIFY(!handled.isEmpty() || handled.wait(10000));
    }

private Q_SLOTS:
    void initTestCase() {
        platform::attach(engine_.messenger());
        LanguageState::instance().setLocale(QLocale(QLocale::Portuguese));
        // Registered once for the whole case; the lambda captures this so each run is counted in
        // the test object.
        confirm_pin::setConfirmedAction(confirm_pin::kBrokenBoxReportIndex,
                                        [this](QWidget*, state::Store&) -> QCoro::Task<bool> {
                                            ++runs_;
                                            co_return succeeds_;
                                        });
    }
    void init() {
        // Wipes secure storage so no value written by an earlier test carries over before the PIN
        // is stored again.
        test::runTask(SecureStorage().deleteAllValues());
        test::storeKey(SecureStorage::kPin, QStringLiteral("1234"));
        // runs_ is reset here, but succeeds_ is not; only the data-driven test assigns it.
        runs_ = 0;
        store_ = std::make_unique<state::Store>();
        host_ = test::shownHost();
        screen_ = new ConfirmPin(*store_);
        host_->navigator()->push(screen_, ui::Transition::None);
    }
    void cleanup() { host_.reset(); }

    // A wrong PIN of the right length gets the invalid-PIN snack, a two-digit one fails the form's
    // validation instead, and neither runs the action.
    void aWrongPinRunsNothing() {
        confirm_pin::ConfirmPinImp().setIndex(*store_, confirm_pin::kBrokenBoxReportIndex);
        QVERIFY(screen_->pinField()->hidesText());
        tryPin(QStringLiteral("4321"));
        QCOMPARE(test::snackText(*host_), QStringLiteral("PIN inválido"));
        tryPin(QStringLiteral("12"));
        QCOMPARE(test::snackText(*host_), QStringLiteral("Os campos não são válidos"));
        QCOMPARE(runs_, 0);
    }

    // After a successful run a second correct PIN runs nothing more (1); after a failed run the
    // action may run again (2).
    void theActionRunsOnceAfterItSucceeded_data() {
        QTest::addColumn<bool>("succeeds");
        QTest::addColumn<int>("runsAfterSecondPress");
        QTest::newRow("succeeded") << true << 1;
        QTest::newRow("failed, may be tried again") << false << 2;
    }
    void theActionRunsOnceAfterItSucceeded() {
        QFETCH(bool, succeeds);
        QFETCH(int, runsAfterSecondPress);
        succeeds_ = succeeds;
        confirm_pin::ConfirmPinImp().setIndex(*store_, confirm_pin::kBrokenBoxReportIndex);
        tryPin(QStringLiteral("1234"));
        QCOMPARE(runs_, 1);
        tryPin(QStringLiteral("1234"));
        QCOMPARE(runs_, runsAfterSecondPress);
    }

    // Both clicks are queued before the first is handled: both are answered, the action runs once,
    // and a correct PIN uses up no attempt.
    void twoPressesActOnce() {
        confirm_pin::ConfirmPinImp().setIndex(*store_, confirm_pin::kBrokenBoxReportIndex);
        QTest::keyClicks(screen_->pinField()->editor(), QStringLiteral("1234"));
        QSignalSpy handled(screen_.data(), &ConfirmPin::proceedHandled);
        QTest::mouseClick(screen_->proceedButton(), Qt::LeftButton);
        QTest::mouseClick(screen_->proceedButton(), Qt::LeftButton);
        QTRY_COMPARE(handled.size(), 2);
        QCOMPARE(runs_, 1);
        QCOMPARE(test::runTask(auth::PinGuard().attemptsLeft()), auth::kPinAttempts);
    }

    void anIndexWithoutActionRunsNothing() {
        // The index one past kPendingCommunicationsIndex has no action registered, so a correct
        // PIN runs nothing and shows no snack.
        confirm_pin::ConfirmPinImp().setIndex(*store_, confirm_pin::kPendingCommunicationsIndex + 1);
        tryPin(QStringLiteral("1234"));
        QCOMPARE(runs_, 0);
        QVERIFY(test::snackText(*host_).isEmpty());
    }

    void aLockedPinIsRefusedEvenWhenRight() {
        confirm_pin::ConfirmPinImp().setIndex(*store_, confirm_pin::kBrokenBoxReportIndex);
        // kPinAttempts wrong tries use up every attempt.
        for (int i = 0; i < auth::kPinAttempts; ++i) tryPin(QStringLiteral("9999"));
        // The recovery dialog of the last wrong PIN lies over the screen: it is left with Escape
        // before the right PIN can be tried.
        QTRY_VERIFY(host_->topPopup());
        QTest::keyClick(host_.get(), Qt::Key_Escape);
        QVERIFY(!host_->topPopup());
        // Even the stored PIN is refused once locked: the snack reports 0 attempts and the
        // recovery dialog opens again.
        tryPin(QStringLiteral("1234"));
        QCOMPARE(runs_, 0);
        QCOMPARE(test::snackText(*host_), QStringLiteral("Dispõe de 0 tentativas restantes"));
        QVERIFY(host_->topPopup()->findChild<QWidget*>(QStringLiteral("recoverAccessDialog")));
    }
};

QTEST_MAIN(TestConfirmPin)
#include "tst_confirm_pin.moc"
