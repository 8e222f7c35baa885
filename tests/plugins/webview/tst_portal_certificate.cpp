// The certificate the web engine refuses on the portal's page, as a user's run decides it: as root
// the request interceptor refuses another address's requests before their certificate is looked
// at, so the runner runs this test as nobody there (tw_add_test UNPRIVILEGED).
#include "plugin_test_engine.h"
#include "standin_server.h"
#include "tw_channels.h"
#include "webview/webview_plugin.h"

#include <QHttpServer>
#include <QSslKey>
#include <QTemporaryDir>
#include <QWebEngineView>
#include <QtTest>

#include <unistd.h>

#include <memory>

using tw::channels::kWebView;

namespace {

// The page's title once it is shown, in the view or in a frame of the portal's page, which takes
// its frame's word for it.
const QString kShownTitle = QStringLiteral("Registo no portal");

QString pageAt(quint16 port, const QString& path) {
    return QStringLiteral("https://127.0.0.1:%1/%2").arg(port).arg(path);
}

QHttpServerResponse html(const QString& page) { return QHttpServerResponse("text/html", page.toUtf8()); }

// Serves over TLS on a free loopback port with the certificate of that name in the folder, as the
// stand-in names them ("server", "refused/expired"); the port, 0 when it could not.
quint16 serve(QHttpServer& server, const QString& folder, const QString& certificate) {
    QFile pem(folder + u'/' + certificate + QStringLiteral(".pem"));
    QFile key(folder + u'/' + certificate + QStringLiteral(".key"));
    if (!pem.open(QIODevice::ReadOnly) || !key.open(QIODevice::ReadOnly)) return 0;
    server.sslSetup(QSslCertificate(pem.readAll()), QSslKey(key.readAll(), QSsl::Ec));
    return server.listen(QHostAddress::LocalHost);
}

QString authorityIn(const QString& folder) {
    QFile pem(folder + QStringLiteral("/ca.pem"));
    return pem.open(QIODevice::ReadOnly) ? QString::fromLatin1(pem.readAll()) : QString();
}

}  // namespace

class TestPortalCertificate : public QObject {
    Q_OBJECT

    QTemporaryDir portalFolder_;
    // The portal's page that frames a page of its host on another port, on an authority of its own.
    QHttpServer portal_;
    quint16 portalPort_ = 0;
    std::unique_ptr<tw::test::PluginEngine> engine_;
    std::unique_ptr<tw::MethodChannel> events_;
    QList<int> loaded_;  // the views whose page has ended loading

private Q_SLOTS:
    void initTestCase() {
        QVERIFY2(geteuid() != 0,
                 "as root the request interceptor hides the certificate's check: run the test "
                 "through tests/support/run_test.sh --unprivileged");
        QVERIFY(portalFolder_.isValid());
        QCOMPARE(tw::test::StandinServer::makeCertificates(portalFolder_.path()), QString());
        portal_.route(QStringLiteral("/framing/<arg>"), [](const QString& port) {
            return html(QStringLiteral("<html><head><title>Portal</title><script>"
                                       "addEventListener('message', () => document.title = '%1');</script></head>"
                                       "<body><iframe src='%2'></iframe></body></html>")
                            .arg(kShownTitle, pageAt(port.toUShort(), QStringLiteral("page"))));
        });
        portalPort_ = serve(portal_, portalFolder_.path(), QStringLiteral("server"));
        QVERIFY(portalPort_ != 0);

        engine_ = std::make_unique<tw::test::PluginEngine>(
            std::initializer_list<tw::test::Registration>{TwWebViewPluginRegisterWithRegistrar});
        events_ = std::make_unique<tw::MethodChannel>(engine_->messenger(), QString(tw::channels::kWebViewEvents));
        events_->setMethodCallHandler([this](const tw::MethodCall& call, std::shared_ptr<tw::MethodResult> result) {
            if (call.method == QLatin1String("loadingChanged") && !call.argument(QStringLiteral("loading")).toBool())
                loaded_ << call.argument(QStringLiteral("id")).toInt();
            result->success();
        });
    }
    void cleanupTestCase() {
        events_.reset();
        engine_.reset();
    }

    // A chain of the authority given is let through only when it is valid for the portal's own
    // address, host and port, and for a server, today.
    void aRefusedCertificateIsAcceptedOnlyForThePortalsAddress_data() {
        QTest::addColumn<QString>("certificate");
        QTest::addColumn<bool>("onAnotherPort");
        QTest::addColumn<bool>("shown");
        QTest::newRow("the portal's host") << QStringLiteral("server") << false << true;
        QTest::newRow("another name") << QStringLiteral("refused/other-host") << false << false;
        QTest::newRow("expired") << QStringLiteral("refused/expired") << false << false;
        QTest::newRow("for client authentication only") << QStringLiteral("refused/client-only") << false << false;
        QTest::newRow("the portal's host on another port") << QStringLiteral("server") << true << false;
    }
    void aRefusedCertificateIsAcceptedOnlyForThePortalsAddress() {
        QFETCH(QString, certificate);
        QFETCH(bool, onAnotherPort);
        QFETCH(bool, shown);
        // Each row its own authority: the engine remembers an accepted certificate for its host,
        // whatever the port.
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        QCOMPARE(tw::test::StandinServer::makeCertificates(folder.path(), true), QString());
        QHttpServer site;
        site.route(QStringLiteral("/page"), [] {
            return html(QStringLiteral("<html><head><title>%1</title></head><body>"
                                       "<script>parent.postMessage('shown', '*');</script></body></html>")
                            .arg(kShownTitle));
        });
        const quint16 port = serve(site, folder.path(), certificate);
        QVERIFY(port != 0);

        // The view never leaves the portal's address: only a frame of the portal's page asks for
        // another port. The page's authority is given too, so that the port alone refuses it.
        QStringList authorities{authorityIn(folder.path())};
        if (onAnotherPort) authorities << authorityIn(portalFolder_.path());
        const QString url = onAnotherPort ? pageAt(portalPort_, QStringLiteral("framing/%1").arg(port))
                                          : pageAt(port, QStringLiteral("page"));
        const QVariantMap created =
            tw::test::callNow(engine_->messenger(), kWebView, QStringLiteral("create"),
                              QVariantMap{{QStringLiteral("url"), url}, {QStringLiteral("authorities"), authorities}})
                .toMap();
        const std::unique_ptr<QWebEngineView> view(qobject_cast<QWebEngineView*>(
            reinterpret_cast<QWidget*>(created.value(QStringLiteral("widget")).value<quintptr>())));
        QVERIFY(view);
        // The page's load ends once each of its frames has loaded or been refused.
        QTRY_VERIFY_WITH_TIMEOUT(loaded_.contains(created.value(QStringLiteral("id")).toInt()), 60000);
        QCOMPARE(view->title() == kShownTitle, shown);
    }
};

QTEST_MAIN(TestPortalCertificate)
#include "tst_portal_certificate.moc"
