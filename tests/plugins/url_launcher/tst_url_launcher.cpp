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
        QTest::newRow("https") << QStringLiteral("https://www.dgrm.example.pt/avisos-legais") << true;
        QTest::newRow("http") << QStringLiteral("http://example.pt/") << true;
        QTest::newRow("upper-case scheme") << QStringLiteral("HTTPS://example.pt/x") << true;
        QTest::newRow("mailto") << QStringLiteral("mailto:apoio@example.pt") << true;
        QTest::newRow("tel") << QStringLiteral("tel:+351210000000") << true;
        QTest::newRow("file") << QStringLiteral("file:///etc/passwd") << false;
        QTest::newRow("javascript") << QStringLiteral("javascript:alert(1)") << false;
        QTest::newRow("ftp") << QStringLiteral("ftp://example.pt/") << false;
        QTest::newRow("custom scheme") << QStringLiteral("steam://run/1") << false;
        QTest::newRow("no scheme") << QStringLiteral("example.pt") << false;
        QTest::newRow("http without host") << QStringLiteral("http:///path") << false;
        QTest::newRow("empty mailto") << QStringLiteral("mailto:") << false;
        QTest::newRow("invalid") << QStringLiteral("http://exa mple.pt/") << false;
        QTest::newRow("empty") << QString() << false;
    }
    void onlyWebMailAndPhoneUrlsOpen() {
        QFETCH(QString, url);
        QFETCH(bool, allowed);
        tw::test::UrlRecorder desktop({QStringLiteral("http"), QStringLiteral("https"), QStringLiteral("mailto"),
                                       QStringLiteral("tel"), QStringLiteral("file"), QStringLiteral("javascript"),
                                       QStringLiteral("ftp"), QStringLiteral("steam")});
        tw::test::PluginEngine engine({TwUrlLauncherPluginRegisterWithRegistrar});
        const QVariantMap arguments{{QStringLiteral("url"), url}};
        QCOMPARE(tw::test::callNow(engine.messenger(), tw::channels::kUrlLauncher, QStringLiteral("canLaunch"), arguments)
                     .toBool(),
                 allowed);
        QVERIFY(desktop.opened.isEmpty());  // asking opens nothing
        QCOMPARE(tw::test::callNow(engine.messenger(), tw::channels::kUrlLauncher, QStringLiteral("launch"), arguments)
                     .toBool(),
                 allowed);
        QCOMPARE(desktop.opened.size(), allowed ? 1 : 0);
        if (allowed) QCOMPARE(desktop.opened.first(), QUrl(url));
    }
};

QTEST_MAIN(TestUrlLauncher)
#include "tst_url_launcher.moc"
