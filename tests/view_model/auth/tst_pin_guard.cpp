#include "connectivity/connectivity_plugin.h"
#include "headless_engine.h"
#include "secure_storage/secure_storage_plugin.h"
#include "state/registration_cells.h"
#include "state/settings_cells.h"
#include "state/global_cells.h"
#include "state/store.h"
#include "task_runner.h"
#include "utils/platform_channels.h"
#include "utils/preferences.h"
#include "utils/secure_storage.h"
#include "view_model/auth/login_model.h"
#include "view_model/auth/pin_guard.h"

#include <QtTest>

using namespace tw;
using namespace tw::auth;

class TstPinGuard : public QObject {
    Q_OBJECT
    test::HeadlessEngine engine_{TwSecureStoragePluginRegisterWithRegistrar, TwConnectivityPluginRegisterWithRegistrar};

    void storePin(const QString& pin) { test::runTask(SecureStorage().addValue(QString(SecureStorage::kPin), pin)); }
    PinCheck check(const QString& entered) { return test::runTask(LoginModelImp().checkPin(entered)); }

private Q_SLOTS:
    void initTestCase() { platform::attach(engine_.messenger()); }
    void init() { test::runTask(SecureStorage().deleteAllValues()); }

    void pinsMatchComparesWholeTexts_data() {
        QTest::addColumn<QString>("entered");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("match");
        QTest::newRow("same") << "1234" << "1234" << true;
        QTest::newRow("last digit") << "1235" << "1234" << false;
        QTest::newRow("prefix") << "123" << "1234" << false;
        QTest::newRow("longer") << "12345" << "1234" << false;
        QTest::newRow("empty") << "" << "1234" << false;
    }
    void pinsMatchComparesWholeTexts() {
        QFETCH(QString, entered);
        QFETCH(QString, stored);
        QFETCH(bool, match);
        QCOMPARE(pinsMatch(entered, stored), match);
    }

    void noStoredPinIsReported() { QCOMPARE(check("1234").outcome, PinCheck::NoPinStored); }

    void threeWrongPinsLockEvenTheRightOne() {
        storePin("1234");
        const PinCheck first = check("1111");
        QCOMPARE(first.outcome, PinCheck::Wrong);
        QCOMPARE(first.attemptsLeft, 2);
        QCOMPARE(check("123").attemptsLeft, 1);  // a 3-digit entry counts as a wrong PIN
        const PinCheck third = check("2222");
        QCOMPARE(third.outcome, PinCheck::Locked);
        QCOMPARE(third.attemptsLeft, 0);
        const PinCheck right = check("1234");
        QCOMPARE(right.outcome, PinCheck::Locked);
        QCOMPARE(right.attemptsLeft, 0);
        // The count survives anything but a completed registration or recovery.
        QCOMPARE(test::runTask(PinGuard().attemptsLeft()), 0);
        test::runTask(PinGuard().restoreAttempts());
        QCOMPARE(check("1234").outcome, PinCheck::Accepted);
    }

    void rightPinResetsTheCountAndEndsRegistrationModes() {
        storePin("1234");
        SecureStorage storage;
        test::runTask(storage.addValue(QString(SecureStorage::kIsRecPin), QStringLiteral("true")));
        test::runTask(storage.addValue(QString(SecureStorage::kIsRegister), QStringLiteral("true")));
        QCOMPARE(check("9999").attemptsLeft, 2);
        QCOMPARE(check("1234").outcome, PinCheck::Accepted);
        QCOMPARE(test::runTask(PinGuard().attemptsLeft()), kPinAttempts);
        QCOMPARE(test::runTask(storage.getValueByKey(QString(SecureStorage::kIsRecPin))), QStringLiteral("false"));
        QCOMPARE(test::runTask(storage.getValueByKey(QString(SecureStorage::kIsRegister))), QStringLiteral("false"));
    }

    void syncRunsOnlyOnAllowedConnections_data() {
        QTest::addColumn<QString>("preference");
        QTest::addColumn<QString>("connection");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("wifi on wifi") << "wifi" << "wifi" << true;
        QTest::newRow("wifi on mobile") << "wifi" << "mobile" << false;
        QTest::newRow("mobile on mobile") << "mobile" << "mobile" << true;
        QTest::newRow("mobile on wifi") << "mobile" << "wifi" << false;
        QTest::newRow("mobile on ethernet") << "mobile" << "ethernet" << true;
        QTest::newRow("wifi on ethernet") << "wifi" << "ethernet" << true;
        QTest::newRow("wifi on vpn") << "wifi" << "vpn" << false;
        QTest::newRow("none") << "wifi" << "none" << false;
    }
    void syncRunsOnlyOnAllowedConnections() {
        QFETCH(QString, preference);
        QFETCH(QString, connection);
        QFETCH(bool, allowed);
        QCOMPARE(syncAllowedOn(preference, connection), allowed);
    }

    void loginCopiesThePreferencesIntoTheCells() {
        preferences::setInternetAccessType(QStringLiteral("mobile"));
        preferences::setExpiredFilesTime(4);
        state::Store store;
        test::runTask(LoginModelImp().updateSettings(store));
        QCOMPARE(store.read(cells::switchWifi), false);
        QCOMPARE(store.read(cells::sliderValue), 4.0);
        preferences::setInternetAccessType(QStringLiteral("wifi"));
        test::runTask(LoginModelImp().updateSettings(store));
        QCOMPARE(store.read(cells::switchWifi), true);
    }

    void greetingNameIsTheStoredUserName() {
        QCOMPARE(test::runTask(LoginModelImp().getUserName()), std::nullopt);
        test::runTask(SecureStorage().addValue(QString(SecureStorage::kUsername), QStringLiteral("demo")));
        QCOMPARE(test::runTask(LoginModelImp().getUserName()), QStringLiteral("demo"));
    }
};

QTEST_GUILESS_MAIN(TstPinGuard)
#include "tst_pin_guard.moc"
