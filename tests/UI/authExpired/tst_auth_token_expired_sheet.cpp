#include "UI/authExpired/auth_token_expired_sheet.h"
#include "UI/root/my_app.h"
#include "UI/splash/splash_screen.h"
#include "headless_engine.h"
#include "l10n/app_localizations.h"
#include "secure_storage/secure_storage_plugin.h"
#include "state/global_cells.h"
#include "task_runner.h"
#include "ui_items/basics/my_button.h"
#include "utils/authorisation_expired.h"
#include "utils/platform_channels.h"
#include "utils/preferences.h"
#include "utils/secure_storage.h"

#include "toolkit/app_host.h"
#include "toolkit/popup.h"
#include "toolkit/restartable_root.h"

#include <QAbstractButton>
#include <QLabel>
#include <QtTest>

#include <memory>

using namespace tw;

class TestAuthTokenExpiredSheet : public QObject {
    Q_OBJECT

    std::unique_ptr<test::HeadlessEngine> engine_;

    static MyApp* appOf(ui::RestartableRoot& root) { return qobject_cast<MyApp*>(root.content()); }

private Q_SLOTS:
    void initTestCase() {
        engine_ = std::make_unique<test::HeadlessEngine>(
            std::initializer_list<test::HeadlessEngine::Registration>{TwSecureStoragePluginRegisterWithRegistrar});
        platform::attach(engine_->messenger());
        setAuthorisationExpiredPresenter(&AuthTokenExpiredSheet::present);
        preferences::setFirstRun(false);
    }

    void theSheetTellsTheUserAndCannotBeDismissed() {
        preferences::setLocale(QStringLiteral("en"));
        MyApp app;
        app.resize(360, 690);
        app.show();
        presentAuthorisationExpired(app.host()->navigator()->top());
        ui::Popup* sheet = app.host()->topPopup();
        QVERIFY(sheet);
        QCOMPARE(sheet->panel()->height(), int(690 * 0.35));
        auto* content = qobject_cast<AuthTokenExpiredSheet*>(sheet->content());
        // The sheet's one button is the kit's primary button.
        const auto buttons = content->findChildren<QAbstractButton*>();
        QCOMPARE(buttons.size(), 1);
        auto* primary = qobject_cast<kit::MyButton*>(buttons.first());
        QVERIFY(primary);
        QCOMPARE(primary->fields().variant, kit::ButtonVariant::Filled);
        QCOMPARE(primary->text(), QStringLiteral("CONFIRM"));
        QCOMPARE(content->findChild<QLabel*>(QStringLiteral("notice"))->text(),
                 QStringLiteral("The validity of your authorization has expired, please perform a new authorization."));
        QTest::mouseClick(sheet, Qt::LeftButton, {}, QPoint(5, 5));
        QTest::keyClick(content->confirmButton(), Qt::Key_Escape);
        QCOMPARE(app.host()->topPopup(), sheet);
        preferences::setLocale(QStringLiteral("pt"));
    }

    void withoutAScreenTheSheetOpensOverTheInterface() {
        MyApp app;
        presentAuthorisationExpired(nullptr);
        QCOMPARE(app.host()->popupCount(), 1);
    }

    void confirmingWipesTheStorageAndRestartsIntoTheWizard() {
        test::runTask(SecureStorage().addValue(QString(SecureStorage::kHasAccount), QStringLiteral("true")));
        ui::RestartableRoot root([] { return new MyApp; });
        root.resize(360, 690);
        root.show();
        MyApp* first = appOf(root);
        first->store().set(cells::appLayer, 3);
        // Several refusals in a row open one sheet each.
        presentAuthorisationExpired(first->host()->navigator()->top());
        presentAuthorisationExpired(first->host()->navigator()->top());
        QCOMPARE(first->host()->popupCount(), 2);
        auto* content = qobject_cast<AuthTokenExpiredSheet*>(first->host()->topPopup()->content());
        content->confirmButton()->click();
        QTRY_VERIFY(appOf(root) != first);
        QVERIFY(!test::runTask(SecureStorage().getValueByKey(QString(SecureStorage::kHasAccount))));
        MyApp* second = appOf(root);
        QCOMPARE(second->host()->popupCount(), 0);
        QCOMPARE(second->store().read(cells::appLayer), 0);
        auto* splash = qobject_cast<SplashScreen*>(second->host()->navigator()->top());
        QVERIFY(splash);
        QTRY_VERIFY(splash->content());
        QCOMPARE(splash->content()->objectName(), QStringLiteral("RegisterNavScreen"));
    }
};

QTEST_MAIN(TestAuthTokenExpiredSheet)
#include "tst_auth_token_expired_sheet.moc"
