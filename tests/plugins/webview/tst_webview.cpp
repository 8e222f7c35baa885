#include "plugin_test_engine.h"
#include "tw_channels.h"
#include "webview/webview_plugin.h"

#include <QApplication>
#include <QHttpServer>
#include <QPointer>
#include <QWebEngineView>
#include <QtTest>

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

}  // namespace

class TestWebView : public QObject {
    Q_OBJECT

    QHttpServer server_;
    quint16 port_ = 0;
    std::unique_ptr<tw::test::PluginEngine> engine_;
    std::unique_ptr<tw::MethodChannel> events_;
    QList<Event> received_;

    QString page(const char* path) const { return QStringLiteral("http://127.0.0.1:%1/%2").arg(port_).arg(QLatin1String(path)); }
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

private Q_SLOTS:
    void initTestCase() {
        server_.route(QStringLiteral("/first"), [] {
            return QHttpServerResponse("text/html", "<html><head><title>Registo no portal</title></head><body>1</body></html>");
        });
        server_.route(QStringLiteral("/second"), [] {
            return QHttpServerResponse("text/html", "<html><head><title>Segunda</title></head><body>2</body></html>");
        });
        port_ = server_.listen(QHostAddress::LocalHost);
        QVERIFY(port_ != 0);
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

    void nothingIsMadeBeforeAPageOpens() { QCOMPARE(webViewCount(), 0); }

    void onlyWebPagesOpen_data() {
        QTest::addColumn<QString>("url");
        QTest::newRow("file") << QStringLiteral("file:///etc/passwd");
        QTest::newRow("javascript") << QStringLiteral("javascript:alert(1)");
        QTest::newRow("data") << QStringLiteral("data:text/html,<b>x</b>");
        QTest::newRow("no host") << QStringLiteral("https:///x");
        QTest::newRow("empty") << QString();
    }
    void onlyWebPagesOpen() {
        QFETCH(QString, url);
        QCOMPARE(errorOf(QStringLiteral("create"), {{QStringLiteral("url"), url}}),
                 QStringLiteral("bad-url"));
        QCOMPARE(webViewCount(), 0);
    }

    void opensReportsNavigatesAndDisposes() {
        const QVariantMap created = call(QStringLiteral("create"), {{QStringLiteral("url"), page("first")}}).toMap();
        const int id = created.value(QStringLiteral("id")).toInt();
        QPointer<QWebEngineView> view =
            qobject_cast<QWebEngineView*>(reinterpret_cast<QWidget*>(created.value(QStringLiteral("widget")).value<quintptr>()));
        QVERIFY(view);
        QVERIFY(!view->parent());  // the caller embeds it
        QWidget window;
        view->setParent(&window);
        window.resize(400, 300);
        window.show();

        QTRY_VERIFY_WITH_TIMEOUT(received(QStringLiteral("titleChanged"), QStringLiteral("title"), QStringLiteral("Registo no portal")), 60000);
        QTRY_VERIFY(received(QStringLiteral("loadingChanged"), QStringLiteral("loading"), false));
        QVERIFY(received(QStringLiteral("loadingChanged"), QStringLiteral("loading"), true));
        QVERIFY(received(QStringLiteral("urlChanged"), QStringLiteral("url"), page("first")));
        QVERIFY(std::all_of(received_.begin(), received_.end(),
                            [id](const Event& event) { return event.arguments.value(QStringLiteral("id")).toInt() == id; }));

        received_.clear();
        call(QStringLiteral("loadUrl"), {{QStringLiteral("id"), id}, {QStringLiteral("url"), page("second")}});
        QTRY_VERIFY_WITH_TIMEOUT(received(QStringLiteral("titleChanged"), QStringLiteral("title"), QStringLiteral("Segunda")), 30000);
        QTRY_VERIFY(received(QStringLiteral("urlChanged"), QStringLiteral("url"), page("second")));
        QCOMPARE(errorOf(QStringLiteral("loadUrl"),
                                   {{QStringLiteral("id"), id}, {QStringLiteral("url"), QStringLiteral("file:///etc/passwd")}}),
                 QStringLiteral("bad-url"));

        call(QStringLiteral("dispose"), {{QStringLiteral("id"), id}});
        QVERIFY(!view);
        QCOMPARE(errorOf(QStringLiteral("loadUrl"),
                                   {{QStringLiteral("id"), id}, {QStringLiteral("url"), page("first")}}),
                 QStringLiteral("not-found"));
        call(QStringLiteral("dispose"), {{QStringLiteral("id"), id}});  // twice is harmless
    }

    void aViewTheCallerDeletedIsGoneFromTheRegistry() {
        const QVariantMap created = call(QStringLiteral("create"), {{QStringLiteral("url"), page("first")}}).toMap();
        delete reinterpret_cast<QWidget*>(created.value(QStringLiteral("widget")).value<quintptr>());
        QCOMPARE(errorOf(QStringLiteral("loadUrl"),
                                   {{QStringLiteral("id"), created.value(QStringLiteral("id"))}, {QStringLiteral("url"), page("second")}}),
                 QStringLiteral("not-found"));
    }
};

QTEST_MAIN(TestWebView)
#include "tst_webview.moc"
