#include "UI/splash/splash_screen.h"
#include "headless_engine.h"
#include "l10n/app_localizations.h"
#include "secure_storage/secure_storage_plugin.h"
#include "state/global_cells.h"
#include "task_runner.h"
#include "utils/platform_channels.h"
#include "utils/preferences.h"
#include "utils/secure_storage.h"
#include "view_model/auth/account_backup.h"

#include <QSignalSpy>
#include <QtTest>

#include <memory>

using namespace tw;

namespace {
QString key(QLatin1StringView name) { return QString(name); }

std::optional<QString> stored(QLatin1StringView name) {
    return test::runTask(SecureStorage().getValueByKey(key(name)));
}

void store(QLatin1StringView name, const QString& value) { test::runTask(SecureStorage().addValue(key(name), value)); }

// Builds a splash and waits until its decision and the steps after it are done.
std::unique_ptr<SplashScreen> settledSplash(state::Store& cells) {
    auto splash = std::make_unique<SplashScreen>(cells);
    QSignalSpy settled(splash.get(), &SplashScreen::settled);
    if (!settled.wait(10000)) return nullptr;
    return splash;
}
}  // namespace

class TestSplashScreen : public QObject {
    Q_OBJECT

    std::unique_ptr<test::HeadlessEngine> engine_;

private Q_SLOTS:
    void initTestCase() {
        engine_ = std::make_unique<test::HeadlessEngine>(
            std::initializer_list<test::HeadlessEngine::Registration>{TwSecureStoragePluginRegisterWithRegistrar});
        platform::attach(engine_->messenger());
        LanguageState::instance().setLocale(QLocale(QLocale::Portuguese));
    }
    void init() {
        test::runTask(SecureStorage().deleteAllValues());
        preferences::setFirstRun(false);
    }

    void theFirstRunWipesAPreviousUsersValues() {
        store(SecureStorage::kHasAccount, QStringLiteral("true"));
        store(SecureStorage::kPin, QStringLiteral("1234"));
        preferences::setFirstRun(true);
        state::Store cells;
        auto splash = settledSplash(cells);
        QVERIFY(splash);
        QCOMPARE(splash->content()->objectName(), QStringLiteral("RegisterNavScreen"));
        QVERIFY(!stored(SecureStorage::kPin));
        QCOMPARE(preferences::isFirstRun(), false);
    }

    void withoutAnAccountTheWizardOpens() {
        state::Store cells;
        auto splash = settledSplash(cells);
        QVERIFY(splash);
        QCOMPARE(splash->content()->objectName(), QStringLiteral("RegisterNavScreen"));
        QCOMPARE(stored(SecureStorage::kIsRegister), std::optional<QString>(QStringLiteral("true")));
        QCOMPARE(cells.read(cells::navbarTitle), QStringLiteral("Autorização"));
    }

    void withAnAccountTheLoginOpens() {
        store(SecureStorage::kHasAccount, QStringLiteral("any text"));
        state::Store cells;
        auto splash = settledSplash(cells);
        QVERIFY(splash);
        QCOMPARE(splash->content()->objectName(), QStringLiteral("Login"));
        QCOMPARE(stored(SecureStorage::kIsRegister), std::optional<QString>(QStringLiteral("false")));
        QCOMPARE(cells.read(cells::navbarTitle), QStringLiteral("Aceder"));
        QVERIFY(!preferences::isFirstRun() && stored(SecureStorage::kHasAccount));
    }

    void aChangeOfUserCutShortByAQuitIsUndone_data() {
        QTest::addColumn<bool>("recovery");
        QTest::newRow("change of user") << false;
        QTest::newRow("recovery of access") << true;
    }
    void aChangeOfUserCutShortByAQuitIsUndone() {
        QFETCH(bool, recovery);
        store(SecureStorage::kHasAccount, QStringLiteral("true"));
        store(SecureStorage::kUsername, QStringLiteral("demo"));
        store(SecureStorage::kUserPassword, QStringLiteral("Demo#2026"));
        store(SecureStorage::kUuid, QStringLiteral("first-uuid"));
        // The wizard was opened from the login and got as far as new credentials; then the
        // window was closed.
        test::runTask(auth::AccountBackup().keep());
        store(recovery ? SecureStorage::kIsRecPin : SecureStorage::kIsRegister, QStringLiteral("true"));
        store(SecureStorage::kUsername, QStringLiteral("rui.almeida"));
        store(SecureStorage::kUserPassword, QStringLiteral("Rui#2026"));
        store(SecureStorage::kUuid, QStringLiteral("second-uuid"));

        state::Store cells;
        auto splash = settledSplash(cells);
        QVERIFY(splash);
        QCOMPARE(splash->content()->objectName(), QStringLiteral("Login"));
        QCOMPARE(stored(SecureStorage::kUsername), std::optional<QString>(QStringLiteral("demo")));
        QCOMPARE(stored(SecureStorage::kUserPassword), std::optional<QString>(QStringLiteral("Demo#2026")));
        QCOMPARE(stored(SecureStorage::kUuid), std::optional<QString>(QStringLiteral("first-uuid")));
        QCOMPARE(stored(SecureStorage::kIsRegister), std::optional<QString>(QStringLiteral("false")));
        QCOMPARE(stored(SecureStorage::kIsRecPin), std::optional<QString>(QStringLiteral("false")));
        // Once put back, the copy is gone: a later start leaves the account alone.
        store(SecureStorage::kUsername, QStringLiteral("demo2"));
        splash = settledSplash(cells);
        QVERIFY(splash);
        QCOMPARE(stored(SecureStorage::kUsername), std::optional<QString>(QStringLiteral("demo2")));
    }

    // The decision reads the secure storage, whose component loads the keyring libraries: the logo
    // is drawn first. A splash that is never drawn still decides, a moment later.
    void theDecisionWaitsForTheLogosFirstFrame() {
        store(SecureStorage::kHasAccount, QStringLiteral("true"));
        state::Store cells;
        SplashScreen undrawn(cells);
        QSignalSpy undrawnDecided(&undrawn, &SplashScreen::decided);
        QTest::qWait(100);
        QCOMPARE(undrawnDecided.count(), 0);
        QVERIFY(undrawnDecided.wait(10000));

        QCOMPARE(undrawnDecided.first().first().toBool(), true);

        SplashScreen drawn(cells);
        QSignalSpy drawnDecided(&drawn, &SplashScreen::decided);
        drawn.show();
        QVERIFY(QTest::qWaitForWindowExposed(&drawn));
        QVERIFY(drawnDecided.wait(10000));
        QCOMPARE(drawn.content()->objectName(), QStringLiteral("Login"));
    }

    void aLanguageChangeRebuildsAndSetsTheLanguageTitle() {
        store(SecureStorage::kHasAccount, QStringLiteral("true"));
        state::Store cells;
        auto splash = settledSplash(cells);
        QVERIFY(splash);
        store(SecureStorage::kIsChangingLanguage, QStringLiteral("true"));
        QSignalSpy settled(splash.get(), &SplashScreen::settled);
        LanguageState::instance().setLocale(QLocale(QLocale::English));
        QVERIFY(settled.wait(10000));
        QCOMPARE(splash->content()->objectName(), QStringLiteral("Login"));
        QCOMPARE(cells.read(cells::navbarTitle), QStringLiteral("Language"));
        QCOMPARE(stored(SecureStorage::kIsChangingLanguage), std::optional<QString>(QStringLiteral("false")));
        LanguageState::instance().setLocale(QLocale(QLocale::Portuguese));
        QVERIFY(settled.wait(10000));
        QCOMPARE(cells.read(cells::navbarTitle), QStringLiteral("Aceder"));
    }
};

QTEST_MAIN(TestSplashScreen)
#include "tst_splash_screen.moc"
