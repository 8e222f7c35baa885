#include "plugin_test_engine.h"
#include "tw_channels.h"
#include "url_launcher/url_launcher_plugin.h"
#include "url_recorder.h"

#include <QtTest>

class TestUrlLauncher : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void onlyWebMailAndPhoneUrlsOpen_data() {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("allowed");
        QTest::addColumn<QString>("opened");  // when it differs from the url
        QTest::newRow("https") << QStringLiteral("https://www.dgrm.example.pt/avisos-legais") << true << QString();
        QTest::newRow("http") << QStringLiteral("http://example.pt/") << true << QString();
        QTest::newRow("upper-case scheme") << QStringLiteral("HTTPS://example.pt/x") << true << QString();
        QTest::newRow("mailto") << QStringLiteral("mailto:apoio@example.pt") << true << QString();
        QTest::newRow("tel") << QStringLiteral("tel:+351210000000") << true << QString();
        QTest::newRow("mailto with a query")
            << QStringLiteral("mailto:apoio@example.pt?attach=/etc/passwd&cc=x@example.com") << true
            << QStringLiteral("mailto:apoio@example.pt");
        QTest::newRow("tel with a query")
            << QStringLiteral("tel:+351210000000?call=1") << true << QStringLiteral("tel:+351210000000");
        QTest::newRow("web page keeps its query") << QStringLiteral("https://example.pt/p?a=1") << true << QString();
        QTest::newRow("file") << QStringLiteral("file:///etc/passwd") << false << QString();
        QTest::newRow("javascript") << QStringLiteral("javascript:alert(1)") << false << QString();
        QTest::newRow("ftp") << QStringLiteral("ftp://example.pt/") << false << QString();
        QTest::newRow("custom scheme") << QStringLiteral("steam://run/1") << false << QString();
        QTest::newRow("no scheme") << QStringLiteral("example.pt") << false << QString();
        QTest::newRow("http without host") << QStringLiteral("http:///path") << false << QString();
        QTest::newRow("empty mailto") << QStringLiteral("mailto:") << false << QString();
        QTest::newRow("invalid") << QStringLiteral("http://exa mple.pt/") << false << QString();
        QTest::newRow("empty") << QString() << false << QString();
    }
    void onlyWebMailAndPhoneUrlsOpen() {
        QFETCH(QString, url);
        QFETCH(bool, allowed);
        QFETCH(QString, opened);
        tw::test::UrlRecorder desktop({QStringLiteral("http"), QStringLiteral("https"), QStringLiteral("mailto"),
                                       QStringLiteral("tel"), QStringLiteral("file"), QStringLiteral("javascript"),
                                       QStringLiteral("ftp"), QStringLiteral("steam")});
        tw::test::PluginEngine engine({TwUrlLauncherPluginRegisterWithRegistrar});
        const QVariantMap arguments{{QStringLiteral("url"), url}};
        QCOMPARE(
            tw::test::callNow(engine.messenger(), tw::channels::kUrlLauncher, QStringLiteral("canLaunch"), arguments)
                .toBool(),
            allowed);
        QVERIFY(desktop.opened.isEmpty());  // asking opens nothing
        QCOMPARE(tw::test::callNow(engine.messenger(), tw::channels::kUrlLauncher, QStringLiteral("launch"), arguments)
                     .toBool(),
                 allowed);
        QCOMPARE(desktop.opened.size(), allowed ? 1 : 0);
        if (allowed) QCOMPARE(desktop.opened.first(), QUrl(opened.isEmpty() ? url : opened));
    }
};

QTEST_MAIN(TestUrlLauncher)
#include "tst_url_launcher.moc"
