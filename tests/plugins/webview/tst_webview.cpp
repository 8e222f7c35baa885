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
#include <QSslServer>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QWebEngineView>
#include <QtTest>

#include <unistd.h>

#include <mutex>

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

QHttpServerResponse html(const QString& page) { return QHttpServerResponse("text/html", page.toUtf8()); }

// Everything the process writes to its standard error, and every message through Qt's logging,
// while it lives.
class OutputCapture {
public:
    OutputCapture() {
        file_.open();
        std::fflush(stderr);
        saved_ = dup(STDERR_FILENO);
        dup2(file_.handle(), STDERR_FILENO);
        previous_ = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& message) {
            const std::lock_guard<std::mutex> guard(lock());
            logged() << message;
        });
    }
    ~OutputCapture() {
        qInstallMessageHandler(previous_);
        std::fflush(stderr);
        dup2(saved_, STDERR_FILENO);
        close(saved_);
    }
    OutputCapture(const OutputCapture&) = delete;
    OutputCapture& operator=(const OutputCapture&) = delete;

    QByteArray all() const {
        std::fflush(stderr);
        QFile copy(file_.fileName());
        const QByteArray written = copy.open(QIODevice::ReadOnly) ? copy.readAll() : QByteArray();
        const std::lock_guard<std::mutex> guard(lock());
        return written + logged().join(u'\n').toUtf8();
    }

private:
    static std::mutex& lock() {
        static std::mutex shared;
        return shared;
    }
    static QStringList& logged() {
        static QStringList messages;
        return messages;
    }

    QTemporaryFile file_;
    int saved_ = -1;
    QtMessageHandler previous_ = nullptr;
};

}  // namespace

class TestWebView : public QObject {
    Q_OBJECT

    QTemporaryDir folder_;
    QHttpServer site_;      // certificate of the extra authority the application trusts (the portal)
    QHttpServer stranger_;  // certificate of an authority nobody trusts
    quint16 port_ = 0;
    quint16 strangerPort_ = 0;
    QStringList framedHosts_;  // the host each request for the framed page named
    // Another host (localhost) signed by the extra authority too: the connections it took, the
    // requests it read.
    QHttpServer elsewhere_;
    QSslServer elsewhereTls_;
    quint16 elsewherePort_ = 0;
    int elsewhereConnections_ = 0;
    QStringList elsewhereRequests_;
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
    QString authority(const QString& name) const {
        QFile pem(folder_.filePath(name + QStringLiteral("/ca.pem")));
        return pem.open(QIODevice::ReadOnly) ? QString::fromLatin1(pem.readAll()) : QString();
    }
    // A view of the page, as the application opens the portal's: with the extra authority.
    std::unique_ptr<QWebEngineView> open(const QString& url, int* id = nullptr) {
        const QVariantMap created =
            call(QStringLiteral("create"),
                 {{QStringLiteral("url"), url},
                  {QStringLiteral("authorities"), QStringList{authority(QStringLiteral("trusted"))}}})
                .toMap();
        if (id) *id = created.value(QStringLiteral("id")).toInt();
        return std::unique_ptr<QWebEngineView>(viewOf(created));
    }
    bool loaded(int id) const {
        return received(QStringLiteral("loadingChanged"), id, QStringLiteral("loading"), false);
    }
    bool received(const QString& name, int id, const QString& key, const QVariant& value) const {
        return std::any_of(received_.begin(), received_.end(), [&](const Event& event) {
            return event.name == name && event.arguments.value(QStringLiteral("id")).toInt() == id &&
                   event.arguments.value(key) == value;
        });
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
    QSslConfiguration serverConfiguration(const QString& authority) const {
        QFile certificate(folder_.filePath(authority + QStringLiteral("/server.pem")));
        QFile key(folder_.filePath(authority + QStringLiteral("/server.key")));
        QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
        if (!certificate.open(QIODevice::ReadOnly) || !key.open(QIODevice::ReadOnly)) return configuration;
        configuration.setLocalCertificate(QSslCertificate(certificate.readAll()));
        configuration.setPrivateKey(QSslKey(key.readAll(), QSsl::Ec));
        configuration.setPeerVerifyMode(QSslSocket::VerifyNone);
        return configuration;
    }
    bool serve(QHttpServer& server, const QString& authority, quint16* port) {
        server.sslSetup(serverConfiguration(authority));
        *port = server.listen(QHostAddress::LocalHost);
        return *port != 0;
    }
    // As start-up does with TIDEWATCH_CA_FILE; also how the system's authorities look to Qt.
    void trustInTheProcess(const QString& authority) {
        QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
        configuration.addCaCertificates(folder_.filePath(authority + QStringLiteral("/ca.pem")));
        QSslConfiguration::setDefaultConfiguration(configuration);
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(folder_.isValid());
        for (const char* name : {"trusted", "unknown", "process", "unnamed", "extra"})
            QVERIFY(makeAuthority(QString::fromLatin1(name)));
        site_.route(QStringLiteral("/first"), [] {
            return QHttpServerResponse("text/html",
                                       "<html><head><title>Registo no portal</title></head><body>1</body></html>");
        });
        site_.route(QStringLiteral("/second"), [] {
            return QHttpServerResponse("text/html", "<html><head><title>Segunda</title></head><body>2</body></html>");
        });
        // Ways a page leads to another site by itself, each saying "Tentou" once it has tried.
        site_.route(QStringLiteral("/redirecting"), [this] {
            return html(QStringLiteral("<html><head><title>A sair</title><script>location.href = '%1';"
                                       "document.title = 'Tentou';</script></head><body></body></html>")
                            .arg(page("second", port_, "localhost")));
        });
        site_.route(QStringLiteral("/later"), [this] {
            return html(QStringLiteral("<html><head><title>Depois</title></head><body><script>"
                                       "onload = () => setTimeout(() => { location.href = '%1';"
                                       "document.title = 'Tentou'; }, 300);</script></body></html>")
                            .arg(page("second", port_, "localhost")));
        });
        site_.route(QStringLiteral("/form"), [this] {
            return html(QStringLiteral("<html><head><title>Formulario</title></head><body>"
                                       "<form id='f' method='post' action='%1'><input name='nif' value='1'></form>"
                                       "<script>onload = () => { f.submit(); document.title = 'Tentou'; };</script>"
                                       "</body></html>")
                            .arg(page("second", port_, "localhost")));
        });
        site_.route(QStringLiteral("/moved"), [this] {
            QHttpServerResponse moved(QHttpServerResponse::StatusCode::Found);
            moved.setHeader("Location", page("second", port_, "localhost").toUtf8());
            return moved;
        });
        // Two links filling the page: to another site on the left, to the site itself on the right.
        site_.route(QStringLiteral("/links"), [this] {
            return html(QStringLiteral("<html><head><title>Ligacoes</title><style>a { position: fixed; top: 0; "
                                       "bottom: 0; width: 50%; }</style></head><body><a href='%1' style='left: 0'>"
                                       "Fora</a><a href='%2' style='right: 0'>Dentro</a></body></html>")
                            .arg(page("second", port_, "localhost"), page("second")));
        });
        // What another host could bring into the page: none of it may reach that host as root.
        site_.route(QStringLiteral("/outsiders"), [this] {
            const QString other = page("", elsewherePort_, "localhost");
            return html(QStringLiteral(
                            "<html><head><title>De fora</title><link rel='stylesheet' href='%1style.css'></head><body>"
                            "<iframe src='%1frame'></iframe><script>"
                            "const loaded = (element, source) => new Promise(done => {"
                            "  element.onload = element.onerror = done; element.src = source;"
                            "  document.body.appendChild(element); });"
                            "Promise.allSettled(["
                            "  fetch('%1data'),"
                            "  new FontFace('f', 'url(%1font.woff)').load(),"
                            "  loaded(document.createElement('script'), '%1script.js'),"
                            "  loaded(new Image(), '%1image.png'),"
                            "  loaded(document.createElement('video'), '%1video.mp4'),"
                            "  new Promise(done => { const socket = new WebSocket('%2socket');"
                            "    socket.onerror = socket.onclose = done; }),"
                            "]).then(() => document.title = 'Tentou');"
                            "</script></body></html>")
                            .arg(other, page("", elsewherePort_, "localhost")
                                            .replace(QLatin1String("https:"), QLatin1String("wss:"))));
        });
        // Messages to the page's console with terminal escapes and text reversed.
        site_.route(QStringLiteral("/console"), [] {
            return html(
                QStringLiteral("<html><head><title>Consola</title></head><body><script>"
                               "console.error('\\x1b]0;owned-title\\x07\\x1b[2Jowned-screen');"
                               "console.log('owned-\\u202etxt.exe'); console.warn('owned-warning');"
                               "document.title = 'Tentou';</script></body></html>"));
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
        elsewhere_.route(QStringLiteral("/<arg>"), [this](const QString& path) {
            elsewhereRequests_ << path;
            return html(QStringLiteral("<html><body>elsewhere</body></html>"));
        });
        elsewhereTls_.setSslConfiguration(serverConfiguration(QStringLiteral("trusted")));
        connect(&elsewhereTls_, &QSslServer::startedEncryptionHandshake, this, [this] { ++elsewhereConnections_; });
        QVERIFY(elsewhereTls_.listen(QHostAddress::LocalHost));
        elsewherePort_ = elsewhereTls_.serverPort();
        elsewhere_.bind(&elsewhereTls_);
        // The portal's authorities (TIDEWATCH_CA_FILE); the others stand for what the system trusts.
        for (const char* name : {"trusted", "extra", "process", "unnamed"})
            trustInTheProcess(QString::fromLatin1(name));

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
        int id = 0;
        QPointer<QWebEngineView> view = open(page("first"), &id).release();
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

    // A redirect, a script, a form or the server: what the page does by itself never starts the
    // desktop's browser, and the view stays on the site.
    void aPageNeverOpensAnotherSiteByItself_data() {
        QTest::addColumn<QString>("path");
        QTest::newRow("a script while the page loads") << QStringLiteral("redirecting");
        QTest::newRow("a script once the page has loaded") << QStringLiteral("later");
        QTest::newRow("a form sent to another site") << QStringLiteral("form");
        QTest::newRow("the server's redirect") << QStringLiteral("moved");
    }
    void aPageNeverOpensAnotherSiteByItself() {
        QFETCH(QString, path);
        tw::test::UrlRecorder desktop({QStringLiteral("http"), QStringLiteral("https")});
        int id = 0;
        const std::unique_ptr<QWebEngineView> view = open(page(path.toLatin1().constData()), &id);
        QVERIFY(view);
        if (path == QLatin1String("moved")) QTRY_VERIFY_WITH_TIMEOUT(loaded(id), 60000);
        else
            QTRY_VERIFY_WITH_TIMEOUT(
                received(QStringLiteral("titleChanged"), id, QStringLiteral("title"), QStringLiteral("Tentou")), 60000);
        QTest::qWait(1500);  // the navigation it asked for has been decided
        QCOMPARE(desktop.opened, QList<QUrl>());
        QVERIFY2(view->url().host() != QLatin1String("localhost"), qPrintable(view->url().toString()));
    }

    // Followed by the user, a link to another site opens in the desktop's browser; as root nothing
    // is started, since the browser would run as root too.
    void aLinkTheUserFollowsOpensInTheDesktopBrowserExceptAsRoot() {
        tw::test::UrlRecorder desktop({QStringLiteral("http"), QStringLiteral("https")});
        int id = 0;
        const std::unique_ptr<QWebEngineView> view = open(page("links"), &id);
        QVERIFY(view);
        view->resize(400, 300);
        view->show();
        QVERIFY(QTest::qWaitForWindowExposed(view.get()));
        QTRY_VERIFY_WITH_TIMEOUT(loaded(id) && view->focusProxy(), 60000);
        QTest::qWait(500);  // the page is painted and takes input
        QTest::mouseClick(view->focusProxy(), Qt::LeftButton, {}, QPoint(100, 150));
        if (geteuid() == 0) {
            QTest::qWait(2000);
            QCOMPARE(desktop.opened, QList<QUrl>());
            // The click reached the page: the link to the site itself is followed in the view.
            QTest::mouseClick(view->focusProxy(), Qt::LeftButton, {}, QPoint(300, 150));
            QTRY_COMPARE_WITH_TIMEOUT(view->url(), QUrl(page("second")), 30000);
        } else {
            QTRY_COMPARE_WITH_TIMEOUT(desktop.opened, QList<QUrl>{QUrl(page("second", port_, "localhost"))}, 30000);
        }
        QCOMPARE(desktop.opened.size(), geteuid() == 0 ? 0 : 1);
        QVERIFY(view->url().host() != QLatin1String("localhost"));
    }

    // No frame of the page shows another host: as root nothing reaches it, and for a user its
    // certificate is not the portal's, even when the portal's authority signed it.
    void noFrameShowsAnotherHost() {
        framedHosts_.clear();
        int id = 0;
        const std::unique_ptr<QWebEngineView> view = open(page("framing"), &id);
        QVERIFY(view);
        QTRY_VERIFY_WITH_TIMEOUT(loaded(id), 60000);
        // The page's load ends once each of its frames has loaded or been refused.
        QVERIFY(received(QStringLiteral("titleChanged"), id, QStringLiteral("title"), QStringLiteral("Com molduras")));
        QVERIFY(framedHosts_.contains(QStringLiteral("127.0.0.1")));
        QVERIFY(!framedHosts_.contains(QStringLiteral("localhost")));
    }

    // As root the engine has no sandbox: a style sheet, a frame, a fetch, a font, a script, an
    // image, a video or a web socket of another host never leaves the engine. For a user the page
    // does ask, and gets nothing: that host's certificate is not the portal's to accept.
    void aResourceOfAnotherHostNeverReachesIt() {
        elsewhereConnections_ = 0;
        elsewhereRequests_.clear();
        int id = 0;
        const std::unique_ptr<QWebEngineView> view = open(page("outsiders"), &id);
        QVERIFY(view);
        QTRY_VERIFY_WITH_TIMEOUT(
            received(QStringLiteral("titleChanged"), id, QStringLiteral("title"), QStringLiteral("Tentou")), 60000);
        QTRY_VERIFY_WITH_TIMEOUT(loaded(id), 30000);
        QCOMPARE(elsewhereRequests_, QStringList());
        QCOMPARE(elsewhereConnections_ == 0, geteuid() == 0);
    }

    // The certificate the web engine refuses is accepted only for the portal's own address, and
    // only when its chain leads to the authority the application names (TIDEWATCH_CA_FILE): not
    // one the process (or the system) otherwise trusts, and nothing without one.
    void aRefusedCertificateIsAcceptedOnlyOnTheAuthorityGiven_data() {
        QTest::addColumn<QString>("signedBy");
        QTest::addColumn<QStringList>("given");
        QTest::addColumn<bool>("shown");
        // Each row its own authority: the engine remembers an accepted certificate for its host.
        QTest::newRow("the authority given") << QStringLiteral("extra") << QStringList{QStringLiteral("extra")} << true;
        QTest::newRow("another authority the process trusts")
            << QStringLiteral("process") << QStringList{QStringLiteral("extra")} << false;
        QTest::newRow("no authority given") << QStringLiteral("unnamed") << QStringList() << false;
        QTest::newRow("an authority nobody trusts")
            << QStringLiteral("unknown") << QStringList{QStringLiteral("extra")} << false;
    }
    void aRefusedCertificateIsAcceptedOnlyOnTheAuthorityGiven() {
        QFETCH(QString, signedBy);
        QFETCH(QStringList, given);
        QFETCH(bool, shown);
        QHttpServer portal;
        portal.route(QStringLiteral("/first"),
                     [] { return html(QStringLiteral("<html><head><title>Registo no portal</title></head></html>")); });
        quint16 port = 0;
        QVERIFY(serve(portal, signedBy, &port));
        QStringList authorities;
        for (const QString& name : given) authorities << authority(name);
        const QVariantMap created = call(QStringLiteral("create"), {{QStringLiteral("url"), page("first", port)},
                                                                    {QStringLiteral("authorities"), authorities}})
                                        .toMap();
        const std::unique_ptr<QWebEngineView> view(viewOf(created));
        QVERIFY(view);
        const int id = created.value(QStringLiteral("id")).toInt();
        QTRY_VERIFY_WITH_TIMEOUT(loaded(id), 60000);
        QCOMPARE(
            received(QStringLiteral("titleChanged"), id, QStringLiteral("title"), QStringLiteral("Registo no portal")),
            shown);
    }

    // The page's console is the site's: what it writes there, escapes included, never reaches the
    // program's output.
    void thePagesConsoleNeverReachesTheOutput() {
        OutputCapture output;
        int id = 0;
        const std::unique_ptr<QWebEngineView> view = open(page("console"), &id);
        QVERIFY(view);
        QTRY_VERIFY_WITH_TIMEOUT(
            received(QStringLiteral("titleChanged"), id, QStringLiteral("title"), QStringLiteral("Tentou")), 60000);
        QTest::qWait(1000);  // the console's messages travel apart from the title
        const QByteArray written = output.all();
        QVERIFY2(!written.contains("owned"), written.constData());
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
