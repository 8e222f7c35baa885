#include "plugin_test_engine.h"
#include "screen/screen_plugin.h"
#include "tw_channels.h"

#include <QGuiApplication>
#include <QScreen>
#include <QtTest>

class TestScreen : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void describesTheWindowsScreen() {
        const double factor = qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1")).toDouble();
        tw::test::ViewEngine engine({TwScreenPluginRegisterWithRegistrar});
        engine.window()->show();
        const QVariantMap info =
            tw::test::callNow(engine.messenger(), tw::channels::kScreen, QStringLiteral("getScreenInfo")).toMap();
        const QSize logical = QGuiApplication::primaryScreen()->geometry().size();
        QCOMPARE(info.value(QStringLiteral("width")).toInt(), logical.width());
        QCOMPARE(info.value(QStringLiteral("height")).toInt(), logical.height());
        QCOMPARE(info.value(QStringLiteral("devicePixelRatio")).toDouble(), factor);
        QCOMPARE(info.value(QStringLiteral("dpi")).toDouble(), 96 * factor);
    }

    void withoutAViewItIsUnavailable() {
        tw::test::PluginEngine headless({TwScreenPluginRegisterWithRegistrar});
        QCOMPARE(tw::test::errorOf(headless.messenger(), tw::channels::kScreen, QStringLiteral("getScreenInfo")),
                 QStringLiteral("unavailable"));
    }
};

QTEST_MAIN(TestScreen)
#include "tst_screen.moc"
