#include "UI/auth/example_browser.h"
#include "headless_engine.h"
#include "standin_server.h"
#include "utils/deployment_settings.h"
#include "utils/platform_channels.h"
#include "webview/webview_plugin.h"

#include <QLabel>
#include <QSignalSpy>
#include <QWebEngineView>
#include <QtTest>

using namespace tw;

// The portal's registration page of step 0, in the real web view component.
class TstExampleBrowser : public QObject {
    Q_OBJECT
    test::HeadlessEngine engine_{TwWebViewPluginRegisterWithRegistrar};
    std::unique_ptr<test::StandinServer> server_;

private Q_SLOTS:
    void initTestCase() {
        platform::attach(engine_.messenger());
        server_ = std::make_unique<test::StandinServer>();
        QVERIFY2(server_->isRunning(), qPrintable(server_->errorString()));
        server_->exportEnvironment();
        QCOMPARE(applyDeploymentSettings(), std::nullopt);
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
    }
};

QTEST_MAIN(TstExampleBrowser)
#include "tst_example_browser.moc"
