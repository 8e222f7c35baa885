// The start of the interface: the main window's size decides whether the root is built at all.
#include "UI/root/start_up.h"
#include "headless_engine.h"
#include "plugin_host.h"
#include "task_runner.h"
#include "tw_channels.h"
#include "utils/platform_channels.h"

#include "../../utils/stdout_capture.h"

#include "toolkit/restartable_root.h"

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
            std::initializer_list<test::HeadlessEngine::Registration>{registerWindowSize});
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
        test::runTask(startInterface(&view));
        QVERIFY(!view.findChild<ui::RestartableRoot*>());
        QVERIFY(console.lines().filter(QStringLiteral("Size: ")).isEmpty());
        QVERIFY(console.lines().contains(QStringLiteral("The window size could not be read; the application stops.")));
    }

    void aSizeBuildsTheRoot() {
        answer = size(800, 600);
        QWidget view;
        new QVBoxLayout(&view);
        test::StdoutCapture console;
        test::runTask(startInterface(&view));
        QVERIFY(view.findChild<ui::RestartableRoot*>());
        QVERIFY(console.lines().contains(QStringLiteral("Size: [800, 600]")));
    }
};

QTEST_MAIN(TestStartUp)
#include "tst_start_up.moc"
