#include "plugin_test_engine.h"
#include "tw_channels.h"
#include "window_size/window_size_plugin.h"

#include <QWidget>
#include <QtTest>

using tw::channels::kWindowSize;

namespace {
QVariantMap size(int width, int height) {
    return {{QStringLiteral("width"), width}, {QStringLiteral("height"), height}};
}
}  // namespace

class TestWindowSize : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void setsAndReadsTheWindowSizeWithinItsLimits() {
        tw::test::ViewEngine engine({TwWindowSizePluginRegisterWithRegistrar});
        engine.window()->show();
        const auto call = [&](const QString& method, const QVariantMap& arguments = {}) {
            return tw::test::callNow(engine.messenger(), kWindowSize, method, arguments);
        };
        call(QStringLiteral("setWindowSize"), size(700, 500));
        QCOMPARE(call(QStringLiteral("getWindowSize")).toMap(), size(700, 500));
        QCOMPARE(engine.window()->size(), QSize(700, 500));  // the top-level window, not the view

        call(QStringLiteral("setMinWindowSize"), size(400, 300));
        call(QStringLiteral("setMaxWindowSize"), size(800, 600));
        call(QStringLiteral("setWindowSize"), size(100, 100));
        QCOMPARE(call(QStringLiteral("getWindowSize")).toMap(), size(400, 300));
        call(QStringLiteral("setWindowSize"), size(2000, 2000));
        QCOMPARE(call(QStringLiteral("getWindowSize")).toMap(), size(800, 600));
        // A zero maximum lifts the limit.
        call(QStringLiteral("setMaxWindowSize"), size(0, 0));
        call(QStringLiteral("setWindowSize"), size(1000, 700));
        QCOMPARE(call(QStringLiteral("getWindowSize")).toMap(), size(1000, 700));
    }

    void withoutAViewItIsUnavailable() {
        tw::test::PluginEngine headless({TwWindowSizePluginRegisterWithRegistrar});
        QCOMPARE(tw::test::errorOf(headless.messenger(), kWindowSize, QStringLiteral("getWindowSize")),
                 QStringLiteral("unavailable"));
    }
};

QTEST_MAIN(TestWindowSize)
#include "tst_window_size.moc"
