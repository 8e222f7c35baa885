#include "connectivity/connectivity_plugin.h"
#include "headless_engine.h"
#include "secure_storage/secure_storage_plugin.h"
#include "state/global_cells.h"
#include "state/registration_cells.h"
#include "state/settings_cells.h"
#include "state/store.h"
#include "task_runner.h"
#include "utils/platform_channels.h"
#include "utils/preferences.h"
#include "utils/secure_storage.h"
#include "view_model/auth/login_model.h"
#include "view_model/auth/pin_guard.h"

#include <QProcess>
#include <QtTest>

using namespace tw;
using namespace tw::auth;

class TestPinGuard : public QObject {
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
        QTest::newRow("same") << "1234"
                              << "1234" << true;
        QTest::newRow("last digit") << "1235"
                                    << "1234" << false;
        QTest::newRow("prefix") << "123"
                                << "1234" << false;
        QTest::newRow("longer") << "12345"
                                << "1234" << false;
        QTest::newRow("empty") << ""
                               << "1234" << false;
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
        const PinCheck right = test::runTask(PinGuard().check("1234"));
        QCOMPARE(right.outcome, PinCheck::Locked);
        QCOMPARE(right.attemptsLeft, 0);
        // The count survives anything but a completed registration or recovery.
        QCOMPARE(test::runTask(PinGuard().attemptsLeft()), 0);
        test::runTask(PinGuard().restoreAttempts());
        QCOMPARE(check("1234").outcome, PinCheck::Accepted);
    }

    void overlappingWrongPinsEachSpendAnAttempt() {
        storePin("1234");
        // Three checks in flight at once, as from presses that come faster than the store answers.
        auto first = LoginModelImp().checkPin("1111");
        auto second = PinGuard().check("2222");
        auto third = LoginModelImp().checkPin("3333");
        QCOMPARE(test::runTask(std::move(first)).attemptsLeft, 2);
        QCOMPARE(test::runTask(std::move(second)).attemptsLeft, 1);
        const PinCheck last = test::runTask(std::move(third));
        QCOMPARE(last.outcome, PinCheck::Locked);
        QCOMPARE(test::runTask(PinGuard().attemptsLeft()), 0);
        QCOMPARE(check("1234").outcome, PinCheck::Locked);
    }

    void aRightPinAmongOverlappingChecksGivesTheAttemptsBack() {
        storePin("1234");
        auto wrong = PinGuard().check("9999");
        auto right = PinGuard().check("1234");
        QCOMPARE(test::runTask(std::move(wrong)).outcome, PinCheck::Wrong);
        QCOMPARE(test::runTask(std::move(right)).outcome, PinCheck::Accepted);
        QCOMPARE(test::runTask(PinGuard().attemptsLeft()), kPinAttempts);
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
        QTest::newRow("wifi on wifi") << "wifi"
                                      << "wifi" << true;
        QTest::newRow("wifi on mobile") << "wifi"
                                        << "mobile" << false;
        QTest::newRow("mobile on mobile") << "mobile"
                                          << "mobile" << true;
        QTest::newRow("mobile on wifi") << "mobile"
                                        << "wifi" << false;
        QTest::newRow("mobile on ethernet") << "mobile"
                                            << "ethernet" << true;
        QTest::newRow("wifi on ethernet") << "wifi"
                                          << "ethernet" << true;
        QTest::newRow("wifi on vpn") << "wifi"
                                     << "vpn" << false;
        QTest::newRow("none") << "wifi"
                              << "none" << false;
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

    // Locks the keyring for the rest of the program: keep it last.
    void aCountThatCannotBeWrittenRefusesTheRightPin() {
        // The PIN lives in the keyring's session collection, which stays open; the collection
        // that new values go to is locked, so the count of attempts cannot be written.
        QProcess tool;
        tool.start(QStringLiteral("secret-tool"),
                   {QStringLiteral("store"), QStringLiteral("--label=pin"), QStringLiteral("--collection=session"),
                    QStringLiteral("xdg:schema"), QStringLiteral("pt.quaynet.tidewatch"), QStringLiteral("application"),
                    QStringLiteral("tidewatch"), QStringLiteral("key"), QString(SecureStorage::kPin)});
        tool.write("1234");
        tool.closeWriteChannel();
        QVERIFY(tool.waitForFinished(10000));
        QCOMPARE(tool.exitCode(), 0);
        QCOMPARE(test::runTask(SecureStorage().getValueByKey(QString(SecureStorage::kPin))), QStringLiteral("1234"));
        QCOMPARE(QProcess::execute(
                     QStringLiteral("dbus-send"),
                     {QStringLiteral("--session"), QStringLiteral("--print-reply"),
                      QStringLiteral("--dest=org.freedesktop.secrets"), QStringLiteral("/org/freedesktop/secrets"),
                      QStringLiteral("org.freedesktop.Secret.Service.Lock"),
                      QStringLiteral("array:objpath:/org/freedesktop/secrets/collection/login")}),
                 0);
        QVERIFY_THROWS_EXCEPTION(std::exception,
                                 test::runTask(SecureStorage().addValue(QStringLiteral("probe"), QStringLiteral("x"))));

        const PinCheck right = test::runTask(PinGuard().check("1234"));
        QCOMPARE(right.outcome, PinCheck::StoreFailed);
    }
};

QTEST_GUILESS_MAIN(TestPinGuard)
#include "tst_pin_guard.moc"
