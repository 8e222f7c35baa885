#include "plugin_test_engine.h"
#include "tw_channels.h"
#include "url_recorder.h"
#include "webview/webview_plugin.h"

#include <QApplication>
#include <QHttpServer>
#include <QHttpServerRequest>
#include <QPointer>
#include <QProcess>
#include <QSslConfiguration>
#include <QSslKey>
#include <QTemporaryDir>
#include <QWebEngineView>
#include <QtTest>

#include <unistd.h>

using tw::channels::kWebView;

namespace {

struct Event {
    QString name;
    QVariantMap arguments;
};

int webViewCount() {
    const auto widgets = QApplication::allWidgets();
    return int(std::count_if(widgets.begin(), widgets.end(),
                             [](QWidget* widget) { return qobject_cast<QWebEngineView*>(widget) != nullptr; }));
}

// Whether the web engine part of the component is in the process yet.
bool backendLoaded() {
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libtw_webview_backend");
}

QWebEngineView* viewOf(const QVariantMap& created) {
    return qobject_cast<QWebEngineView*>(
        reinterpret_cast<QWidget*>(created.value(QStringLiteral("widget")).value<quintptr>()));
}

}  // namespace

class TestWebView : public QObject {
    Q_OBJECT

    QTemporaryDir folder_;
    QHttpServer site_;      // certificate of an authority the application trusts
    QHttpServer stranger_;  // certificate of an authority nobody trusts
    quint16 port_ = 0;
    quint16 strangerPort_ = 0;
    QStringList framedHosts_;  // the host each request for the framed page named
    std::unique_ptr<tw::test::PluginEngine> engine_;
    std::unique_ptr<tw::MethodChannel> events_;
    QList<Event> received_;

    QString page(const char* path, quint16 port = 0, const char* host = "127.0.0.1") const {
        return QStringLiteral("https://%1:%2/%3")
            .arg(QLatin1String(host))
            .arg(port ? port : port_)
            .arg(QLatin1String(path));
    }
    QVariant call(const QString& method, const QVariantMap& arguments) {
        return tw::test::callNow(engine_->messenger(), kWebView, method, arguments);
    }
    QString errorOf(const QString& method, const QVariantMap& arguments) {
        return tw::test::errorOf(engine_->messenger(), kWebView, method, arguments);
    }
    bool received(const QString& name, const QString& key, const QVariant& value) const {
        return std::any_of(received_.begin(), received_.end(), [&](const Event& event) {
            return event.name == name && event.arguments.value(key) == value;
        });
    }

    // A throw-away authority and a loopback certificate signed by it, in a folder of its own.
    bool makeAuthority(const QString& name) {
        QProcess script;
        script.start(QStringLiteral("bash"),
                     {qEnvironmentVariable("TIDEWATCH_SOURCE_DIR") + QStringLiteral("/tools/standin/make_test_ca.sh"),
                      folder_.filePath(name)});
        return script.waitForFinished(30000) && script.exitCode() == 0;
    }
    bool serve(QHttpServer& server, const QString& authority, quint16* port) {
        QFile certificate(folder_.filePath(authority + QStringLiteral("/server.pem")));
        QFile key(folder_.filePath(authority + QStringLiteral("/server.key")));
        if (!certificate.open(QIODevice::ReadOnly) || !key.open(QIODevice::ReadOnly)) return false;
        server.sslSetup(QSslCertificate(certificate.readAll()), QSslKey(key.readAll(), QSsl::Ec));
        *port = server.listen(QHostAddress::LocalHost);
        return *port != 0;
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(folder_.isValid());
        QVERIFY(makeAuthority(QStringLiteral("trusted")));
        QVERIFY(makeAuthority(QStringLiteral("unknown")));
        site_.route(QStringLiteral("/first"), [] {
            return QHttpServerResponse("text/html",
                                       "<html><head><title>Registo no portal</title></head><body>1</body></html>");
        });
        site_.route(QStringLiteral("/second"), [] {
            return QHttpServerResponse("text/html", "<html><head><title>Segunda</title></head><body>2</body></html>");
        });
        // A link away from the site, followed at once.
        site_.route(QStringLiteral("/away"), [this] {
            return QHttpServerResponse("text/html",
                                       QStringLiteral("<html><head><title>Fora</title></head><body><script>"
                                                      "window.location.href = '%1';</script></body></html>")
                                           .arg(page("second", port_, "localhost"))
                                           .toUtf8());
        });
        // A page framing one page of its own site and one of another host (the same server).
        site_.route(QStringLiteral("/framing"), [this] {
            return QHttpServerResponse(
                "text/html", QStringLiteral("<html><head><title>Com molduras</title></head><body>"
                                            "<iframe src='%1'></iframe><iframe src='%2'></iframe></body></html>")
                                 .arg(page("framed"), page("framed", port_, "localhost"))
                                 .toUtf8());
        });
        site_.route(QStringLiteral("/framed"), [this](const QHttpServerRequest& request) {
            framedHosts_ << request.url().host();
            return QHttpServerResponse("text/html", "<html><body>framed</body></html>");
        });
        stranger_.route(QStringLiteral("/first"), [] {
            return QHttpServerResponse("text/html",
                                       "<html><head><title>Registo no portal</title></head><body>1</body></html>");
        });
        QVERIFY(serve(site_, QStringLiteral("trusted"), &port_));
        QVERIFY(serve(stranger_, QStringLiteral("unknown"), &strangerPort_));
        // As the application does at start-up with TIDEWATCH_CA_FILE.
        QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
        configuration.addCaCertificates(folder_.filePath(QStringLiteral("trusted/ca.pem")));
        QSslConfiguration::setDefaultConfiguration(configuration);

        engine_ = std::make_unique<tw::test::PluginEngine>(
            std::initializer_list<tw::test::Registration>{TwWebViewPluginRegisterWithRegistrar});
        events_ = std::make_unique<tw::MethodChannel>(engine_->messenger(), QString(tw::channels::kWebViewEvents));
        events_->setMethodCallHandler([this](const tw::MethodCall& call, std::shared_ptr<tw::MethodResult> result) {
            received_.append({call.method, call.argumentMap()});
            result->success();
        });
    }
    void cleanupTestCase() {
        events_.reset();
        engine_.reset();
    }

    void nothingIsLoadedBeforeAPageOpens() {
        QVERIFY(!backendLoaded());
        call(QStringLiteral("dispose"), {{QStringLiteral("id"), 1}});  // nothing to drop, nothing to load
        QVERIFY(!backendLoaded());
        QCOMPARE(webViewCount(), 0);
    }

    void onlyHttpsPagesOpen_data() {
        QTest::addColumn<QString>("url");
        QTest::newRow("http") << QStringLiteral("http://127.0.0.1/first");
        QTest::newRow("file") << QStringLiteral("file:///etc/passwd");
        QTest::newRow("javascript") << QStringLiteral("javascript:alert(1)");
        QTest::newRow("data") << QStringLiteral("data:text/html,<b>x</b>");
        QTest::newRow("no host") << QStringLiteral("https:///x");
        QTest::newRow("empty") << QString();
    }
    void onlyHttpsPagesOpen() {
        QFETCH(QString, url);
        QCOMPARE(errorOf(QStringLiteral("create"), {{QStringLiteral("url"), url}}), QStringLiteral("bad-url"));
        QVERIFY(backendLoaded());
        QCOMPARE(webViewCount(), 0);
    }

    // The engine will not start its sandbox as root (CI); the process must live on all the same.
    void asRootTheEngineRunsWithoutItsSandbox() {
        QCOMPARE(qEnvironmentVariable("QTWEBENGINE_DISABLE_SANDBOX") == QLatin1String("1"), geteuid() == 0);
    }

    void opensReportsNavigatesAndDisposes() {
        const QVariantMap created = call(QStringLiteral("create"), {{QStringLiteral("url"), page("first")}}).toMap();
        const int id = created.value(QStringLiteral("id")).toInt();
        QPointer<QWebEngineView> view = viewOf(created);
        QVERIFY(view);
        QVERIFY(!view->parent());  // the caller embeds it
        QWidget window;
        view->setParent(&window);
        window.resize(400, 300);
        window.show();

        QTRY_VERIFY_WITH_TIMEOUT(
            received(QStringLiteral("titleChanged"), QStringLiteral("title"), QStringLiteral("Registo no portal")),
            60000);
        QTRY_VERIFY(received(QStringLiteral("loadingChanged"), QStringLiteral("loading"), false));
        QVERIFY(received(QStringLiteral("loadingChanged"), QStringLiteral("loading"), true));
        QVERIFY(received(QStringLiteral("urlChanged"), QStringLiteral("url"), page("first")));
        QVERIFY(std::all_of(received_.begin(), received_.end(), [id](const Event& event) {
            return event.arguments.value(QStringLiteral("id")).toInt() == id;
        }));

        received_.clear();
        call(QStringLiteral("loadUrl"), {{QStringLiteral("id"), id}, {QStringLiteral("url"), page("second")}});
        QTRY_VERIFY_WITH_TIMEOUT(
            received(QStringLiteral("titleChanged"), QStringLiteral("title"), QStringLiteral("Segunda")), 30000);
        QTRY_VERIFY(received(QStringLiteral("urlChanged"), QStringLiteral("url"), page("second")));
        for (const QString& elsewhere :
             {QStringLiteral("file:///etc/passwd"), page("second", port_, "localhost"), page("second", strangerPort_),
              QStringLiteral("http://127.0.0.1:%1/second").arg(port_)})
            QCOMPARE(
                errorOf(QStringLiteral("loadUrl"), {{QStringLiteral("id"), id}, {QStringLiteral("url"), elsewhere}}),
                QStringLiteral("bad-url"));

        call(QStringLiteral("dispose"), {{QStringLiteral("id"), id}});
        QVERIFY(!view);
        QCOMPARE(
            errorOf(QStringLiteral("loadUrl"), {{QStringLiteral("id"), id}, {QStringLiteral("url"), page("first")}}),
            QStringLiteral("not-found"));
        call(QStringLiteral("dispose"), {{QStringLiteral("id"), id}});  // twice is harmless
    }

    void anotherSiteOpensInTheDesktopBrowser() {
        tw::test::UrlRecorder desktop({QStringLiteral("http"), QStringLiteral("https")});
        received_.clear();
        const QVariantMap created = call(QStringLiteral("create"), {{QStringLiteral("url"), page("away")}}).toMap();
        std::unique_ptr<QWebEngineView> view(viewOf(created));
        QVERIFY(view);
        QTRY_COMPARE_WITH_TIMEOUT(desktop.opened, QList<QUrl>{QUrl(page("second", port_, "localhost"))}, 60000);
        QVERIFY(received(QStringLiteral("titleChanged"), QStringLiteral("title"), QStringLiteral("Fora")));
        QCOMPARE(view->url(), QUrl(page("away")));
        QVERIFY(!received(QStringLiteral("titleChanged"), QStringLiteral("title"), QStringLiteral("Segunda")));
    }

    // Without the sandbox (as root) every frame stays on the site; with it, a frame may show
    // another https site, as the portal's own frames may need.
    void asRootNoFrameLeavesTheSite() {
        framedHosts_.clear();
        received_.clear();
        const QVariantMap created = call(QStringLiteral("create"), {{QStringLiteral("url"), page("framing")}}).toMap();
        std::unique_ptr<QWebEngineView> view(viewOf(created));
        QVERIFY(view);
        QTRY_VERIFY_WITH_TIMEOUT(received(QStringLiteral("loadingChanged"), QStringLiteral("loading"), false), 60000);
        // The page's load ends once each of its frames has loaded or been refused.
        QVERIFY(received(QStringLiteral("titleChanged"), QStringLiteral("title"), QStringLiteral("Com molduras")));
        QVERIFY(framedHosts_.contains(QStringLiteral("127.0.0.1")));
        QCOMPARE(framedHosts_.contains(QStringLiteral("localhost")), geteuid() != 0);
    }

    void aPageWhoseCertificateDoesNotValidateIsNotShown() {
        received_.clear();
        const QVariantMap created =
            call(QStringLiteral("create"), {{QStringLiteral("url"), page("first", strangerPort_)}}).toMap();
        std::unique_ptr<QWebEngineView> view(viewOf(created));
        QVERIFY(view);
        QTRY_VERIFY_WITH_TIMEOUT(received(QStringLiteral("loadingChanged"), QStringLiteral("loading"), false), 60000);
        QVERIFY(
            !received(QStringLiteral("titleChanged"), QStringLiteral("title"), QStringLiteral("Registo no portal")));
    }

    void aViewTheCallerDeletedIsGoneFromTheRegistry() {
        const QVariantMap created = call(QStringLiteral("create"), {{QStringLiteral("url"), page("first")}}).toMap();
        delete viewOf(created);
        QCOMPARE(errorOf(QStringLiteral("loadUrl"), {{QStringLiteral("id"), created.value(QStringLiteral("id"))},
                                                     {QStringLiteral("url"), page("second")}}),
                 QStringLiteral("not-found"));
    }
};

QTEST_MAIN(TestWebView)
#include "tst_webview.moc"
