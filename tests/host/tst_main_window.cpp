#include "engine_window.h"
#include "native_window.h"
#include "win32_window.h"

#include <QScreen>
#include <QWidget>
#include <QtTest>

namespace {

// Counts font-change events that reach a widget.
class FontChangeCounter : public QObject {
public:
    int count = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::FontChange) ++count;
        return false;
    }
};

bool handleActivation(TwWindowHandle, unsigned message, uintptr_t, intptr_t, void*, intptr_t* result) {
    if (message != nw::kActivate) return false;
    *result = 7;
    return true;
}

// The engines the window asked to register the platform components with, in order.
std::vector<TwEngineRef> registeredEngines;
void recordRegistration(TwEngineRef engine) { registeredEngines.push_back(engine); }

QWidget* viewOf(const EngineWindow& window) {
    return nw::widgetOf(TwViewGetWindowHandle(TwViewControllerGetView(window.viewController())));
}

}  // namespace

class TestMainWindow : public QObject {
    Q_OBJECT

    double scaleFactor() const { return QGuiApplication::primaryScreen()->devicePixelRatio(); }

private Q_SLOTS:
    void initTestCase() {
        // The high-DPI run sets QT_SCALE_FACTOR=1.5, a 144-DPI monitor: 1280 x 720 becomes 1920 x 1080.
        QCOMPARE(scaleFactor(), qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1")).toDouble());
        QCOMPARE(TwGetDpiForMonitor(nw::monitorFromPoint({10, 10})), unsigned(96 * scaleFactor()));
    }

    void scaleTruncatesTowardZero_data() {
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("dpi");
        QTest::addColumn<int>("expected");
        QTest::newRow("1280 at 96") << 1280 << 96 << 1280;
        QTest::newRow("1280 at 144") << 1280 << 144 << 1920;
        QTest::newRow("720 at 144") << 720 << 144 << 1080;
        QTest::newRow("10 at 120") << 10 << 120 << 12;
        QTest::newRow("10 at 144") << 10 << 144 << 15;
    }
    void scaleTruncatesTowardZero() {
        QFETCH(int, value);
        QFETCH(int, dpi);
        QFETCH(int, expected);
        QCOMPARE(Win32Window::scale(value, dpi / 96.0), expected);
    }

    void opensAtTheScaledGeometryWithTheViewOverTheClientArea() {
        registeredEngines.clear();
        EngineWindow window(EngineProject(u"data"), recordRegistration);
        QVERIFY(window.createAndShow(u"Keelbook", {10, 10}, {1280, 720}));
        const double factor = scaleFactor();
        const nw::Rect frame = nw::windowRect(window.windowHandle());
        QCOMPARE(frame.left, int(10 * factor));
        QCOMPARE(frame.top, int(10 * factor));
        QCOMPARE(frame.width(), int(1280 * factor));
        QCOMPARE(frame.height(), int(720 * factor));
        QCOMPARE(QString::fromStdU16String(nw::windowText(window.windowHandle())), QStringLiteral("Keelbook"));
        // Qt sees logical pixels: the window system's scaling is not applied a second time.
        QCOMPARE(nw::widgetOf(window.windowHandle())->size(), QSize(1280, 720));

        QWidget* view = viewOf(window);
        QVERIFY(view);
        // The components are registered once, with the running engine, before the view shows.
        QCOMPARE(registeredEngines, std::vector<TwEngineRef>{TwViewControllerGetEngine(window.viewController())});
        QCOMPARE(view->parentWidget(), nw::widgetOf(window.windowHandle()));
        QCOMPARE(nw::windowRect(window.contentHandle()), window.clientArea());
    }

    // The program's window waits, hidden, for the application to size it, set its flags and show
    // it: the desktop never sees it change, and its native window is made once.
    void createLeavesTheWindowHiddenWithItsNativeWindowMade() {
        EngineWindow window(EngineProject(u"data"), recordRegistration);
        QVERIFY(window.create(u"Keelbook", {10, 10}, {1280, 720}));
        QWidget* top = nw::widgetOf(window.windowHandle());
        QVERIFY(top->testAttribute(Qt::WA_WState_Created));
        QVERIFY(!top->isVisible());
        const WId native = top->winId();
        top->setMaximumSize(top->size());
        top->show();
        QVERIFY(top->isVisible());
        QCOMPARE(top->winId(), native);
        QCOMPARE(nw::windowRect(window.contentHandle()), window.clientArea());
    }

    // The program's icon does not hold back the first frame: it goes on once the window is shown.
    void theIconGoesOnAfterTheFirstFrame() {
        EngineWindow window(EngineProject(u"data"), recordRegistration);
        QVERIFY(window.create(u"Keelbook", {10, 10}, {1280, 720}));
        QWidget* top = nw::widgetOf(window.windowHandle());
        QVERIFY(top->windowIcon().isNull());
        top->show();
        QVERIFY(QTest::qWaitForWindowExposed(top));
        QTRY_VERIFY(!top->windowIcon().isNull());
        QVERIFY(!top->windowIcon().pixmap(32, 32).isNull());
    }

    void resizingKeepsTheViewOverTheClientArea() {
        EngineWindow window(EngineProject(u"data"), recordRegistration);
        QVERIFY(window.createAndShow(u"Keelbook", {10, 10}, {800, 600}));
        nw::widgetOf(window.windowHandle())->resize(640, 480);
        QCOMPARE(nw::windowRect(window.contentHandle()), window.clientArea());
        QCOMPARE(viewOf(window)->size(), QSize(640, 480));
    }

    void activationFocusesTheView() {
        EngineWindow window(EngineProject(u"data"), recordRegistration);
        QVERIFY(window.createAndShow(u"Keelbook", {10, 10}, {400, 300}));
        QWidget* view = viewOf(window);
        view->clearFocus();
        nw::sendMessage(window.windowHandle(), nw::kActivate, nw::kActive, 0);
        QCOMPARE(nw::widgetOf(window.windowHandle())->focusWidget(), view);
    }

    // What a second start of the program asks for: the running copy's window, restored, in front
    // and active; a window the application has not shown yet stays hidden.
    void aWindowAskedToTheFrontIsRestoredAndActivated() {
        EngineWindow window(EngineProject(u"data"), recordRegistration);
        QVERIFY(window.create(u"Keelbook", {10, 10}, {400, 300}));
        QWidget* top = nw::widgetOf(window.windowHandle());
        QVERIFY(!nw::setForegroundWindow(window.windowHandle()));
        QVERIFY(!top->isVisible());
        QVERIFY(!nw::setForegroundWindow(window.contentHandle()));

        top->show();
        QWidget other;
        other.show();
        other.activateWindow();
        QTRY_VERIFY(other.isActiveWindow());
        top->showMinimized();
        QVERIFY(nw::setForegroundWindow(window.windowHandle()));
        QVERIFY(!top->isMinimized());
        QTRY_VERIFY(top->isActiveWindow());
        QVERIFY(!other.isActiveWindow());
    }

    void messagesTheEngineHandlesSkipTheBaseHandling() {
        EngineWindow window(EngineProject(u"data"), recordRegistration);
        QVERIFY(window.createAndShow(u"Keelbook", {10, 10}, {400, 300}));
        TwPluginRegistrarRef registrar =
            TwEngineGetPluginRegistrar(TwViewControllerGetEngine(window.viewController()), "ActivationTest");
        TwPluginRegistrarRegisterTopLevelWindowProcDelegate(registrar, handleActivation, nullptr);
        QWidget* view = viewOf(window);
        view->clearFocus();
        QCOMPARE(nw::sendMessage(window.windowHandle(), nw::kActivate, nw::kActive, 0), nw::LResult(7));
        QVERIFY(nw::widgetOf(window.windowHandle())->focusWidget() != view);
    }

    void aFontChangeReloadsTheEnginesFontsOnce() {
        EngineWindow window(EngineProject(u"data"), recordRegistration);
        QVERIFY(window.createAndShow(u"Keelbook", {10, 10}, {400, 300}));
        FontChangeCounter counter;
        viewOf(window)->installEventFilter(&counter);
        nw::sendMessage(window.windowHandle(), nw::kFontChange, 0, 0);
        QCOMPARE(counter.count, 1);
    }

    void aDpiChangeTakesTheSuggestedRectangle() {
        EngineWindow window(EngineProject(u"data"), recordRegistration);
        QVERIFY(window.createAndShow(u"Keelbook", {10, 10}, {400, 300}));
        const double factor = scaleFactor();
        const nw::Rect suggested{int(40 * factor), int(50 * factor), int(540 * factor), int(450 * factor)};
        nw::sendMessage(window.windowHandle(), nw::kDpiChanged, 96, reinterpret_cast<nw::LParam>(&suggested));
        QCOMPARE(nw::windowRect(window.windowHandle()), suggested);
        QCOMPARE(nw::windowRect(window.contentHandle()), window.clientArea());
    }

    void closingEndsTheLoopAndReleasesEverything() {
        {
            EngineWindow window(EngineProject(u"data"), recordRegistration);
            QVERIFY(window.createAndShow(u"Keelbook", {10, 10}, {400, 300}));
            window.setQuitOnClose(true);
            QCOMPARE(Win32Window::liveObjectCount(), 1);
            QVERIFY(Win32Window::classRegistered());
            QPointer<QWidget> view = viewOf(window);
            QTimer::singleShot(0, [&] { nw::widgetOf(window.windowHandle())->close(); });
            nw::Msg message;
            int turns = 0;
            while (nw::getMessage(&message)) {
                nw::dispatchMessage(&message);
                QVERIFY(++turns < 100);
            }
            QCOMPARE(message.message, unsigned(nw::kQuit));
            QCOMPARE(int(message.wParam), 0);
            QVERIFY(!window.windowHandle());
            QVERIFY(!window.viewController());
            QVERIFY(!view);
            QVERIFY(Win32Window::classRegistered());  // the object still lives
        }
        QCOMPARE(Win32Window::liveObjectCount(), 0);
        QVERIFY(!Win32Window::classRegistered());
    }

    void withoutTheApplicationLibraryNothingIsCreated() {
        registeredEngines.clear();
        EngineWindow window(EngineProject(u"no-such-folder"), recordRegistration);
        QVERIFY(!window.createAndShow(u"Keelbook", {10, 10}, {400, 300}));
        QVERIFY(!window.viewController());
        QVERIFY(registeredEngines.empty());
    }
};

QTEST_MAIN(TestMainWindow)
#include "tst_main_window.moc"
