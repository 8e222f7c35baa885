#include "plugin_test_engine.h"
#include "tw_channels.h"
#include "window_manager/window_manager_plugin.h"

#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <QtTest>

using tw::channels::kWindowManager;

class TestWindowManager : public QObject {
    Q_OBJECT

    std::unique_ptr<tw::test::ViewEngine> engine_;

    QVariant call(const QString& method, const QVariantMap& arguments = {}) {
        return tw::test::callNow(engine_->messenger(), kWindowManager, method, arguments);
    }
    QWidget* window() const { return engine_->window(); }

private Q_SLOTS:
    void init() {
        engine_ = std::make_unique<tw::test::ViewEngine>(
            std::initializer_list<tw::test::Registration>{TwWindowManagerPluginRegisterWithRegistrar});
        window()->show();
        QVERIFY(QTest::qWaitForWindowExposed(window()));
    }
    void cleanup() { engine_.reset(); }

    void sizesAndPositionsTheTopLevelWindow() {
        call(QStringLiteral("setSize"), {{QStringLiteral("width"), 500}, {QStringLiteral("height"), 400}});
        call(QStringLiteral("setPosition"), {{QStringLiteral("x"), 30}, {QStringLiteral("y"), 40}});
        QCOMPARE(window()->size(), QSize(500, 400));
        QCOMPARE(call(QStringLiteral("getSize")).toMap(),
                 (QVariantMap{{QStringLiteral("width"), 500}, {QStringLiteral("height"), 400}}));
        QCOMPARE(call(QStringLiteral("getBounds")).toMap(), (QVariantMap{{QStringLiteral("x"), 30},
                                                                         {QStringLiteral("y"), 40},
                                                                         {QStringLiteral("width"), 500},
                                                                         {QStringLiteral("height"), 400}}));
    }

    void sizeLimitsHold() {
        call(QStringLiteral("setMinimumSize"), {{QStringLiteral("width"), 300}, {QStringLiteral("height"), 200}});
        call(QStringLiteral("setMaximumSize"), {{QStringLiteral("width"), 600}, {QStringLiteral("height"), 500}});
        call(QStringLiteral("setSize"), {{QStringLiteral("width"), 100}, {QStringLiteral("height"), 100}});
        QCOMPARE(window()->size(), QSize(300, 200));
        call(QStringLiteral("setSize"), {{QStringLiteral("width"), 900}, {QStringLiteral("height"), 900}});
        QCOMPARE(window()->size(), QSize(600, 500));
        // A maximum size keeps the window from filling the screen.
        QCOMPARE(call(QStringLiteral("isMaximizable")).toBool(), false);
        call(QStringLiteral("setMaximumSize"), {{QStringLiteral("width"), 0}, {QStringLiteral("height"), 0}});
        QCOMPARE(call(QStringLiteral("isMaximizable")).toBool(), true);
    }

    void centersOnTheAvailableArea() {
        call(QStringLiteral("setSize"), {{QStringLiteral("width"), 400}, {QStringLiteral("height"), 300}});
        call(QStringLiteral("center"));
        const QRect available = window()->screen()->availableGeometry();
        QVERIFY(qAbs(window()->frameGeometry().center().x() - available.center().x()) <= 1);
        QVERIFY(qAbs(window()->frameGeometry().center().y() - available.center().y()) <= 1);
    }

    void titleTakesPlainText() {
        const QString title = QStringLiteral("Keelbook – <b>Navegação</b>");
        call(QStringLiteral("setTitle"), {{QStringLiteral("title"), title}});
        QCOMPARE(window()->windowTitle(), title);
    }

    void alwaysOnTopKeepsTheWindowShown() {
        call(QStringLiteral("setAlwaysOnTop"), {{QStringLiteral("value"), true}});
        QVERIFY(window()->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QVERIFY(window()->isVisible());
        call(QStringLiteral("setAlwaysOnTop"), {{QStringLiteral("value"), false}});
        QVERIFY(!window()->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QVERIFY(window()->isVisible());
    }

    void maximizableTogglesTheButton() {
        QCOMPARE(call(QStringLiteral("isMaximizable")).toBool(), true);
        call(QStringLiteral("setMaximizable"), {{QStringLiteral("value"), false}});
        QCOMPARE(call(QStringLiteral("isMaximizable")).toBool(), false);
        QVERIFY(!window()->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
        QVERIFY(window()->windowFlags().testFlag(Qt::WindowCloseButtonHint));
        QVERIFY(window()->isVisible());
        call(QStringLiteral("setMaximizable"), {{QStringLiteral("value"), true}});
        QCOMPARE(call(QStringLiteral("isMaximizable")).toBool(), true);
    }

    // The start-up's set-up of a window that the host has shown: its native window stays the one
    // the desktop already has (no flicker, no new window id).
    void settingUpAShownWindowKeepsItsNativeWindow() {
        const WId before = window()->winId();
        QPointer<QWindow> native = window()->windowHandle();
        const QVariantMap size{{QStringLiteral("width"), 450}, {QStringLiteral("height"), 350}};
        call(QStringLiteral("setSize"), size);
        call(QStringLiteral("setMinimumSize"), size);
        call(QStringLiteral("setMaximumSize"), size);
        call(QStringLiteral("setAlwaysOnTop"), {{QStringLiteral("value"), true}});
        call(QStringLiteral("setTitle"), {{QStringLiteral("title"), QStringLiteral("Keelbook")}});
        call(QStringLiteral("setMaximizable"), {{QStringLiteral("value"), false}});
        call(QStringLiteral("show"));
        call(QStringLiteral("focus"));
        QCOMPARE(window()->windowHandle(), native.data());
        QCOMPARE(window()->winId(), before);
        QVERIFY(window()->isVisible());
        // The native window carries the flags, not only the widget.
        QVERIFY(native->flags().testFlag(Qt::WindowStaysOnTopHint));
        QVERIFY(!native->flags().testFlag(Qt::WindowMaximizeButtonHint));
        QCOMPARE(call(QStringLiteral("isMaximizable")).toBool(), false);
    }

    void showBringsBackAHiddenOrMinimisedWindow() {
        window()->hide();
        call(QStringLiteral("show"));
        QVERIFY(window()->isVisible());
        window()->showMinimized();
        call(QStringLiteral("show"));
        QVERIFY(!window()->isMinimized());
    }

    void focusActivatesTheWindow() {
        auto* other = new QWidget;
        other->show();
        other->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(other));
        call(QStringLiteral("focus"));
        QVERIFY(QTest::qWaitForWindowActive(window()));
        delete other;
    }

    void withoutAViewItIsUnavailable() {
        tw::test::PluginEngine headless({TwWindowManagerPluginRegisterWithRegistrar});
        QCOMPARE(tw::test::errorOf(headless.messenger(), kWindowManager, QStringLiteral("getSize")),
                 QStringLiteral("unavailable"));
    }
};

QTEST_MAIN(TestWindowManager)
#include "tst_window_manager.moc"
