// The program's command line is the UI engine's: neither Qt nor its web engine takes anything from
// it. Started as the program is, through the session, with Chromium's switches on its command line
// (those after "--webEngineArgs" reach Chromium when Qt is given them), the web view component
// runs its pages as it would without them.
#include "native_window.h"
#include "plugin_test_engine.h"
#include "tw_channels.h"
#include "webview/webview_plugin.h"

#include <QDir>
#include <QHttpServer>
#include <QHttpServerRequest>
#include <QProcess>
#include <QSslKey>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QWebEngineView>
#include <QtTest>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <vector>

namespace {

// A loopback port that was free a moment ago, found before Qt exists (a switch names it).
quint16 freePort() {
    const int probe = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    quint16 port = 0;
    if (probe >= 0 && bind(probe, reinterpret_cast<sockaddr*>(&address), size) == 0 &&
        getsockname(probe, reinterpret_cast<sockaddr*>(&address), &size) == 0)
        port = ntohs(address.sin_port);
    if (probe >= 0) close(probe);
    return port;
}

// The processes this one started that run the web engine's helper (renderers and the like).
int engineHelpers() {
    int count = 0;
    const QString self = QString::number(getpid());
    for (const QString& pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!stat.open(QIODevice::ReadOnly)) continue;
        // "pid (name) state ppid ...": the name may hold spaces, never ") ".
        const QString line = QString::fromUtf8(stat.readAll());
        const QStringList fields = line.mid(line.lastIndexOf(QLatin1String(") ")) + 2).split(u' ');
        if (line.contains(QLatin1String("(QtWebEngineProc")) && fields.value(1) == self) ++count;
    }
    return count;
}

}  // namespace

class TestChromiumSwitches : public QObject {
    Q_OBJECT

public:
    explicit TestChromiumSwitches(quint16 debuggingPort) : debuggingPort_(debuggingPort) {}

private:
    const quint16 debuggingPort_;
    QTemporaryDir folder_;
    QHttpServer portal_;    // signed by the authority the application names
    QHttpServer stranger_;  // signed by an authority nobody names
    quint16 portalPort_ = 0;
    quint16 strangerPort_ = 0;
    int strangerRequests_ = 0;
    std::unique_ptr<tw::test::PluginEngine> engine_;
    std::unique_ptr<QWebEngineView> portalView_;

    bool serve(QHttpServer& server, const QString& authority, quint16* port) {
        QProcess script;
        script.start(QStringLiteral("bash"),
                     {qEnvironmentVariable("TIDEWATCH_SOURCE_DIR") + QStringLiteral("/tools/standin/make_test_ca.sh"),
                      folder_.filePath(authority)});
        if (!script.waitForFinished(30000) || script.exitCode() != 0) return false;
        QFile certificate(folder_.filePath(authority + QStringLiteral("/server.pem")));
        QFile key(folder_.filePath(authority + QStringLiteral("/server.key")));
        if (!certificate.open(QIODevice::ReadOnly) || !key.open(QIODevice::ReadOnly)) return false;
        server.sslSetup(QSslCertificate(certificate.readAll()), QSslKey(key.readAll(), QSsl::Ec));
        *port = server.listen(QHostAddress::LocalHost);
        return *port != 0;
    }
    std::unique_ptr<QWebEngineView> open(quint16 port) {
        QFile authority(folder_.filePath(QStringLiteral("portal/ca.pem")));
        if (!authority.open(QIODevice::ReadOnly)) return nullptr;
        const QVariantMap created =
            tw::test::callNow(
                engine_->messenger(), tw::channels::kWebView, QStringLiteral("create"),
                QVariantMap{{QStringLiteral("url"), QStringLiteral("https://127.0.0.1:%1/page").arg(port)},
                            {QStringLiteral("authorities"), QStringList{QString::fromLatin1(authority.readAll())}}})
                .toMap();
        std::unique_ptr<QWebEngineView> view(qobject_cast<QWebEngineView*>(
            reinterpret_cast<QWidget*>(created.value(QStringLiteral("widget")).value<quintptr>())));
        if (view) {
            view->resize(400, 300);
            view->show();
        }
        return view;
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(folder_.isValid());
        const auto page = [] {
            return QHttpServerResponse("text/html", "<html><head><title>Portal</title></head></html>");
        };
        portal_.route(QStringLiteral("/page"), page);
        stranger_.route(QStringLiteral("/page"), [this, page] {
            ++strangerRequests_;
            return page();
        });
        QVERIFY(serve(portal_, QStringLiteral("portal"), &portalPort_));
        QVERIFY(serve(stranger_, QStringLiteral("stranger"), &strangerPort_));
        engine_ = std::make_unique<tw::test::PluginEngine>(
            std::initializer_list<tw::test::Registration>{TwWebViewPluginRegisterWithRegistrar});
    }
    void cleanupTestCase() {
        portalView_.reset();
        engine_.reset();
    }

    void thePortalPageOpens() {
        portalView_ = open(portalPort_);
        QVERIFY(portalView_);
        QTRY_COMPARE_WITH_TIMEOUT(portalView_->title(), QStringLiteral("Portal"), 60000);
    }

    // --ignore-certificate-errors
    void aCertificateNobodyVouchesForIsStillRefused() {
        const std::unique_ptr<QWebEngineView> view = open(strangerPort_);
        QVERIFY(view);
        QSignalSpy finished(view.get(), &QWebEngineView::loadFinished);
        QVERIFY(finished.wait(60000));
        QCOMPARE(strangerRequests_, 0);
        QVERIFY(view->title() != QLatin1String("Portal"));
    }

    // --remote-debugging-port
    void noDebuggingPortListens() {
        QVERIFY(portalView_);
        QTcpSocket debugging;
        debugging.connectToHost(QHostAddress::LocalHost, debuggingPort_);
        QVERIFY2(!debugging.waitForConnected(3000), "the debugging port listens");
    }

    // --single-process
    void thePageRunsInAProcessOfItsOwn() {
        QVERIFY(portalView_);
        QVERIFY(engineHelpers() > 0);
    }
};

int main(int argc, char** argv) {
    const quint16 debuggingPort = freePort();
    QByteArrayList line{argv[0], "--webEngineArgs", "--remote-debugging-port=" + QByteArray::number(debuggingPort),
                        "--ignore-certificate-errors", "--single-process"};
    std::vector<char*> pointers;
    for (QByteArray& argument : line) pointers.push_back(argument.data());
    pointers.push_back(nullptr);
    int count = int(line.size());
    // As the program starts.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    nw::Session session(count, pointers.data());
    TestChromiumSwitches test(debuggingPort);
    return QTest::qExec(&test, argc, argv);
}

#include "tst_chromium_switches.moc"
