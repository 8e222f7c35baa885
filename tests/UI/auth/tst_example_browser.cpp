#include "UI/auth/example_browser.h"
#include "headless_engine.h"
#include "standin_session.h"
#include "utils/platform_channels.h"
#include "webview/webview_plugin.h"

#include "task_runner.h"
#include "tw_channels.h"

#include "toolkit/app_host.h"
#include "toolkit/navigator.h"

#include <QCoro/QCoroFuture>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QWebEngineView>
#include <QtTest>

using namespace tw;

// The portal's registration page of step 0, in the real web view component.
class TestExampleBrowser : public QObject {
    Q_OBJECT
    test::HeadlessEngine engine_{TwWebViewPluginRegisterWithRegistrar};
    std::unique_ptr<test::StandinServer> server_;

    // The step's browser on top of a shown host, once its view is made; null when it is not.
    static ExampleBrowser* openBrowser(state::Store& store, ui::AppHost& host) {
        host.resize(360, 690);
        host.show();
        auto* browser = new ExampleBrowser(store);
        QSignalSpy initialised(browser, &ExampleBrowser::initialised);
        host.navigator()->push(browser, ui::Transition::None);
        return initialised.wait(20000) ? browser : nullptr;
    }

private Q_SLOTS:
    void initTestCase() {
        platform::attach(engine_.messenger());
        const QString failed = test::startStandin(server_);
        QVERIFY2(failed.isEmpty(), qPrintable(failed));
    }

    void opensTheRegistrationPageOfTheConfiguredPortal() {
        const QUrl expected(server_->baseUrl().toString() + QStringLiteral("QUAYNET_Pedido"));
        QCOMPARE(ExampleBrowser::pageUrl(), expected);

        state::Store store;
        ExampleBrowser browser(store);
        browser.resize(360, 690);
        browser.show();
        QSignalSpy initialised(&browser, &ExampleBrowser::initialised);
        QVERIFY(initialised.wait(20000));
        QCOMPARE(initialised.first().first().toBool(), true);
        QCOMPARE(browser.titleLabel()->text(), QStringLiteral("WebView (Windows)"));

        auto* view = qobject_cast<QWebEngineView*>(browser.webView());
        QVERIFY(view);
        QVERIFY(browser.isAncestorOf(view));
        QTRY_COMPARE_WITH_TIMEOUT(view->url(), expected, 10000);
        // Signed by the stand-in's own authority (TIDEWATCH_CA_FILE), which the web engine does not
        // know: the page's request still reaches the portal.
        const auto pageRequests = [this] {
            const QList<test::StandinLogEntry> log = server_->requestLog();
            return std::count_if(log.begin(), log.end(), [](const test::StandinLogEntry& entry) {
                return entry.path == QLatin1String("/QUAYNET_Pedido");
            });
        };
        QTRY_VERIFY_WITH_TIMEOUT(pageRequests() > 0, 30000);
    }

    void asksTheUserAboutThePagesPermissionRequests_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("answer");
        QTest::newRow("allow") << QStringLiteral("allowButton") << QStringLiteral("allow");
        QTest::newRow("deny") << QStringLiteral("denyButton") << QStringLiteral("deny");
    }
    void asksTheUserAboutThePagesPermissionRequests() {
        QFETCH(QString, button);
        QFETCH(QString, answer);
        state::Store store;
        ui::AppHost host;
        auto* browser = openBrowser(store, host);
        QVERIFY(browser);

        // As the web view component reports a page's request for the camera.
        MethodChannel component(platform::messenger(), QString(channels::kWebViewEvents));
        const int id = browser->viewId();
        QFuture<QVariant> decision = component.invokeMethod(
            QStringLiteral("permissionRequested"),
            QVariantMap{{QStringLiteral("id"), id},
                        {QStringLiteral("kind"), QStringLiteral("camera")},
                        {QStringLiteral("origin"), QStringLiteral("https://media.example.pt:8443")}});
        QWidget* dialog = nullptr;
        QTRY_VERIFY((dialog = host.findChild<QWidget*>(QStringLiteral("permissionDialog"))) != nullptr);
        const QStringList texts = [&] {
            QStringList all;
            for (auto* label : dialog->findChildren<QLabel*>()) all << label->text();
            return all;
        }();
        QVERIFY(texts.contains(QStringLiteral("WebView permission requested")));
        QVERIFY(texts.contains(QStringLiteral("WebView has requested permission 'camera'")));
        QVERIFY2(texts.contains(QStringLiteral("Site: https://media.example.pt:8443")), qPrintable(texts.join(u'|')));
        QVERIFY(!decision.isFinished());
        QTest::mouseClick(dialog->findChild<QPushButton*>(button), Qt::LeftButton);
        QTRY_VERIFY(decision.isFinished());
        QCOMPARE(decision.result().toString(), answer);
    }

    // The web engine could not run the page: the step says so and stays usable.
    void aPageProcessThatEndsIsReportedAndThePageStays() {
        state::Store store;
        ui::AppHost host;
        auto* browser = openBrowser(store, host);
        QVERIFY(browser);

        MethodChannel component(platform::messenger(), QString(channels::kWebViewEvents));
        (void)component.invokeMethod(
            QStringLiteral("processEnded"),
            QVariantMap{{QStringLiteral("id"), browser->viewId()},
                        {QStringLiteral("message"), QStringLiteral("The web page's process ended (exit code 6)")}});
        QPushButton* proceed = nullptr;
        QTRY_VERIFY((proceed = host.findChild<QPushButton*>(QStringLiteral("continueButton"))) != nullptr);
        QStringList texts;
        for (auto* label : proceed->parentWidget()->findChildren<QLabel*>()) texts << label->text();
        QVERIFY2(texts.contains(QStringLiteral("Message: The web page's process ended (exit code 6)")),
                 qPrintable(texts.join(u'|')));
        QTest::mouseClick(proceed, Qt::LeftButton);
        QTRY_VERIFY(!host.findChild<QPushButton*>(QStringLiteral("continueButton")));
        QVERIFY(browser->isVisible());
        QVERIFY(browser->findChild<QWidget*>(QStringLiteral("backButton"))->isEnabled());
    }
};

QTEST_MAIN(TestExampleBrowser)
#include "tst_example_browser.moc"
