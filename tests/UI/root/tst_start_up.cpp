// The start of the interface: the main window's size decides whether the root is built at all.
#include "UI/root/start_up.h"
#include "headless_engine.h"
#include "plugin_host.h"
#include "task_runner.h"
#include "tw_channels.h"
#include "utils/platform_channels.h"

#include "../../utils/stdout_capture.h"

#include "toolkit/restartable_root.h"

#include <QLabel>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

using namespace tw;

namespace {

// What the desktop-window facility answers in these tests.
QVariant answer;

void registerWindowSize(TwPluginRegistrarRef registrar) {
    plugins::serveChannel(registrar, channels::kWindowSize,
                          [](const MethodCall& call, std::shared_ptr<MethodResult> result) {
                              if (call.method == QLatin1String("getWindowSize")) result->success(answer);
                              else result->notImplemented();
                          });
}

// The window-management calls made, in order.
QStringList windowCalls;

void registerWindowManager(TwPluginRegistrarRef registrar) {
    plugins::serveChannel(registrar, channels::kWindowManager,
                          [](const MethodCall& call, std::shared_ptr<MethodResult> result) {
                              windowCalls.append(call.method);
                              result->success();
                          });
}

QVariantMap size(const QVariant& width, const QVariant& height) {
    QVariantMap map;
    if (width.isValid()) map.insert(QStringLiteral("width"), width);
    if (height.isValid()) map.insert(QStringLiteral("height"), height);
    return map;
}

}  // namespace

class TestStartUp : public QObject {
    Q_OBJECT

    std::unique_ptr<test::HeadlessEngine> engine_;

private Q_SLOTS:
    void initTestCase() {
        engine_ = std::make_unique<test::HeadlessEngine>(
            std::initializer_list<test::HeadlessEngine::Registration>{registerWindowSize, registerWindowManager});
        platform::attach(engine_->messenger());
    }

    void withoutAWidthOrHeightNothingIsBuilt_data() {
        QTest::addColumn<QVariant>("reply");
        QTest::newRow("nothing") << QVariant();
        QTest::newRow("empty") << QVariant(QVariantMap());
        QTest::newRow("no height") << QVariant(size(800, QVariant()));
        QTest::newRow("no width") << QVariant(size(QVariant(), 600));
        QTest::newRow("width as text") << QVariant(size(QStringLiteral("800"), 600));
        QTest::newRow("height not whole") << QVariant(size(800, 600.5));
    }
    void withoutAWidthOrHeightNothingIsBuilt() {
        QFETCH(QVariant, reply);
        answer = reply;
        QWidget view;
        new QVBoxLayout(&view);
        test::StdoutCapture console;
        windowCalls.clear();
        test::runTask(startInterface(&view));
        QVERIFY(!view.findChild<ui::RestartableRoot*>());
        QVERIFY(console.lines().filter(QStringLiteral("Size: ")).isEmpty());
        QVERIFY(console.lines().contains(QStringLiteral("The window size could not be read; the application stops.")));
        // The window, hidden until set up, still shows so that it can be closed.
        QTRY_COMPARE(windowCalls, QStringList{QStringLiteral("show")});
    }

    void aSizeBuildsTheRoot() {
        answer = size(800, 600);
        QWidget view;
        new QVBoxLayout(&view);
        test::StdoutCapture console;
        windowCalls.clear();
        test::runTask(startInterface(&view));
        QVERIFY(view.findChild<ui::RestartableRoot*>());
        QVERIFY(console.lines().contains(QStringLiteral("Size: [800, 600]")));
        // Shown once, after its size and flags are set.
        QTRY_VERIFY(windowCalls.contains(QStringLiteral("focus")));
        QCOMPARE(windowCalls.count(QStringLiteral("show")), 1);
        const qsizetype shown = windowCalls.indexOf(QStringLiteral("show"));
        for (const char* before : {"setSize", "setMaximumSize", "setAlwaysOnTop", "setMaximizable"})
            QVERIFY2(windowCalls.lastIndexOf(QLatin1String(before)) < shown, before);
    }

    void aStoppedStartUpShowsItsReasonAsPlainText() {
        QWidget view;
        new QVBoxLayout(&view);
        test::StdoutCapture console;
        windowCalls.clear();
        const QString reason = QStringLiteral("<b>TIDEWATCH_BASE_URL</b> must use https");
        stopStartUp(&view, reason);
        QVERIFY(console.lines().contains(reason + QStringLiteral("; the application stops.")));
        auto* text = view.findChild<QLabel*>(QStringLiteral("startUpStopped"));
        QVERIFY(text);
        QCOMPARE(text->text(), reason);
        QCOMPARE(text->textFormat(), Qt::PlainText);
        QTRY_COMPARE(windowCalls, QStringList{QStringLiteral("show")});
    }
};

QTEST_MAIN(TestStartUp)
#include "tst_start_up.moc"
