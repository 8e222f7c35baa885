#include "native_window.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QHash>
#include <QIcon>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <deque>

#include <dlfcn.h>

#include <cmath>
#include <memory>
#include <utility>

namespace nw {

struct Monitor {
    QScreen* screen = nullptr;
};

struct Window {
    QPointer<QWidget> widget;
    std::u16string className;
    WindowProc procedure = nullptr;
    void* userData = nullptr;
    bool ownsWidget = false;
    bool destroying = false;
    qreal devicePixelRatio = 1.0;
    QObject* bridge = nullptr;           // turns the widget's events into messages; goes with the handle
    QMetaObject::Connection widgetGone;  // cut when the handle goes first
};

namespace {

QString toQString(const std::u16string& text) { return QString::fromUtf16(text.data(), qsizetype(text.size())); }

struct Registry {
    QHash<QString, WindowClass> classes;
    QHash<QWidget*, Window*> byWidget;
    QList<Window*> windows;
    std::deque<Msg> posted;
    bool quitPosted = false;
    int quitCode = 0;
    QEventLoop* waiting = nullptr;
    std::vector<std::u16string> arguments;
    QHash<QScreen*, Monitor*> monitors;
};

Registry& registry() {
    static Registry instance;
    return instance;
}

qreal ratioOf(const QWidget* widget) {
    if (!widget) return 1.0;
    return widget->devicePixelRatioF();
}

int toPhysical(int logical, qreal ratio) { return int(std::lround(logical * ratio)); }
int toLogical(int physical, qreal ratio) { return int(std::lround(physical / ratio)); }

QScreen* screenAtPhysical(Point point) {
    const auto screens = QGuiApplication::screens();
    QScreen* nearest = QGuiApplication::primaryScreen();
    qint64 best = -1;
    for (QScreen* screen : screens) {
        const qreal ratio = screen->devicePixelRatio();
        const QRect g = screen->geometry();
        const QRect physical(toPhysical(g.x(), ratio), toPhysical(g.y(), ratio), toPhysical(g.width(), ratio),
                             toPhysical(g.height(), ratio));
        if (physical.contains(point.x, point.y)) return screen;
        const qint64 dx = std::max({physical.left() - point.x, 0, point.x - physical.right()});
        const qint64 dy = std::max({physical.top() - point.y, 0, point.y - physical.bottom()});
        const qint64 distance = dx * dx + dy * dy;
        if (best < 0 || distance < best) {
            best = distance;
            nearest = screen;
        }
    }
    return nearest;
}

void wake() {
    auto& reg = registry();
    if (reg.waiting) reg.waiting->quit();
    if (auto* dispatcher = QAbstractEventDispatcher::instance()) dispatcher->wakeUp();
}

// Turns the Qt events of a top-level window into messages for its window procedure.
class MessageBridge : public QObject {
public:
    explicit MessageBridge(Window* window) : QObject(window->widget), window_(window) {}

    // The class's icon goes on once the window's first frame is shown: loading it brings in the
    // icon engine (an SVG renderer), which the first frame does not need.
    void setIconAfterFirstFrame(const QString& iconPath) {
        QWindow* handle = window_->widget ? window_->widget->windowHandle() : nullptr;
        if (!handle || iconPath.isEmpty()) return;
        iconPath_ = iconPath;
        handle->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!iconPath_.isEmpty() && event->type() == QEvent::Expose && watched != window_->widget) {
            watched->removeEventFilter(this);
            // Queued: the exposed window paints its frame first.
            QMetaObject::invokeMethod(
                this,
                [this, path = std::exchange(iconPath_, QString())] {
                    if (window_->widget) window_->widget->setWindowIcon(QIcon(path));
                },
                Qt::QueuedConnection);
            return false;
        }
        if (watched != window_->widget) return false;
        switch (event->type()) {
        case QEvent::Resize: {
            const qreal ratio = ratioOf(window_->widget);
            const QSize size = window_->widget->size();
            const LParam packed = LParam(toPhysical(size.width(), ratio) & 0xFFFF) |
                                  (LParam(toPhysical(size.height(), ratio) & 0xFFFF) << 16);
            sendMessage(window_, kSize, 0, packed);
            return false;
        }
        case QEvent::WindowActivate: sendMessage(window_, kActivate, kActive, 0); return false;
        case QEvent::WindowDeactivate: sendMessage(window_, kActivate, kInactive, 0); return false;
        case QEvent::ApplicationFontChange: sendMessage(window_, kFontChange, 0, 0); return false;
        case QEvent::Close:
            event->ignore();
            if (!window_->destroying) sendMessage(window_, kClose, 0, 0);
            return true;
        default: return false;
        }
    }

    void watchScreen() {
        QWindow* handle = window_->widget ? window_->widget->windowHandle() : nullptr;
        if (!handle) return;
        window_->devicePixelRatio = handle->devicePixelRatio();
        connect(handle, &QWindow::screenChanged, this, [this] { onScreenChanged(); });
    }

private:
    void onScreenChanged() {
        QWidget* widget = window_->widget;
        if (!widget || !widget->windowHandle()) return;
        const qreal ratio = widget->windowHandle()->devicePixelRatio();
        if (qFuzzyCompare(ratio, window_->devicePixelRatio)) return;
        window_->devicePixelRatio = ratio;
        const QRect frame = widget->geometry();
        const Rect suggested{toPhysical(widget->x(), ratio), toPhysical(widget->y(), ratio),
                             toPhysical(widget->x() + frame.width(), ratio),
                             toPhysical(widget->y() + frame.height(), ratio)};
        const WParam dpi = WParam(std::lround(96.0 * ratio));
        sendMessage(window_, kDpiChanged, dpi | (dpi << 16), reinterpret_cast<LParam>(&suggested));
    }

    Window* window_;
    QString iconPath_;
};

Window* adopt(QWidget* widget, bool owns) {
    auto& reg = registry();
    auto* window = new Window;
    window->widget = widget;
    window->ownsWidget = owns;
    reg.windows.append(window);
    reg.byWidget.insert(widget, window);
    window->widgetGone = QObject::connect(widget, &QObject::destroyed, widget, [window, widget] {
        auto& r = registry();
        r.byWidget.remove(widget);
        if (!window->destroying) {
            r.windows.removeOne(window);
            delete window;
        }
    });
    return window;
}

std::u16string decodeArgument(const char* bytes) {
    // UTF-8 decoding with invalid bytes kept as lone low surrogates.
    std::u16string out;
    const auto* p = reinterpret_cast<const unsigned char*>(bytes);
    while (*p) {
        const unsigned char c = *p;
        int length = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        char32_t code = length == 1 ? c : length == 2 ? (c & 0x1F) : length == 3 ? (c & 0x0F) : (c & 0x07);
        bool valid = length > 0;
        for (int i = 1; valid && i < length; ++i) {
            if ((p[i] & 0xC0) != 0x80) valid = false;
            else code = (code << 6) | (p[i] & 0x3F);
        }
        if (valid) {
            static constexpr char32_t minimum[] = {0, 0, 0x80, 0x800, 0x10000};
            valid = code >= minimum[length] && code <= 0x10FFFF && !(code >= 0xD800 && code <= 0xDFFF);
        }
        if (!valid) {
            out.push_back(char16_t(0xDC00 + c));
            ++p;
            continue;
        }
        if (code >= 0x10000) {
            code -= 0x10000;
            out.push_back(char16_t(0xD800 + (code >> 10)));
            out.push_back(char16_t(0xDC00 + (code & 0x3FF)));
        } else {
            out.push_back(char16_t(code));
        }
        p += length;
    }
    return out;
}

}  // namespace

Session::Session(int& argc, char** argv) {
    auto& reg = registry();
    reg.arguments.clear();
    for (int i = 0; i < argc; ++i) reg.arguments.push_back(decodeArgument(argv[i]));
    // The arguments are the engine's (commandLine()), none of them Qt's: Qt would take its own
    // options from them, and the web engine Chromium's switches (those after "--webEngineArgs"),
    // such as one that opens a debugging port or turns a check off.
    if (argc > 0) applicationArgv_[applicationArgc_++] = argv[0];
    if (!QCoreApplication::instance()) ownApplication_ = new QApplication(applicationArgc_, applicationArgv_);
    QApplication::setQuitOnLastWindowClosed(false);
}

Session::~Session() {
    // Windows destroyed last thing are deleted later; let that happen before the application goes.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    delete ownApplication_;
}

std::vector<std::u16string> commandLine() { return registry().arguments; }

bool registerClass(const WindowClass& windowClass) {
    auto& reg = registry();
    const QString name = toQString(windowClass.className);
    if (name.isEmpty() || !windowClass.procedure || reg.classes.contains(name)) return false;
    reg.classes.insert(name, windowClass);
    return true;
}

bool unregisterClass(const std::u16string& className) { return registry().classes.remove(toQString(className)) > 0; }

bool isClassRegistered(const std::u16string& className) { return registry().classes.contains(toQString(className)); }

WindowHandle createWindow(const std::u16string& className, const std::u16string& title, unsigned style, int x, int y,
                          int width, int height, WindowHandle parent, void* createParams) {
    auto& reg = registry();
    const auto found = reg.classes.constFind(toQString(className));
    if (found == reg.classes.constEnd()) return nullptr;
    if (parent && !isWindow(parent)) return nullptr;

    QWidget* parentWidget = parent ? parent->widget.data() : nullptr;
    auto* widget = new QWidget(parentWidget);
    widget->setAttribute(Qt::WA_NativeWindow, parentWidget == nullptr);
    widget->setWindowTitle(toQString(title));
    Window* window = adopt(widget, true);
    window->className = className;
    window->procedure = found->procedure;

    CreateStruct create{createParams, x, y, width, height, className, title};
    if (window->procedure(window, kNcCreate, 0, reinterpret_cast<LParam>(&create)) == 0) {
        destroyWindow(window);
        return nullptr;
    }

    QScreen* screen = parentWidget ? parentWidget->screen() : screenAtPhysical({x, y});
    if (!parentWidget && screen) widget->setScreen(screen);
    const qreal ratio = screen ? screen->devicePixelRatio() : 1.0;
    widget->move(toLogical(x, ratio), toLogical(y, ratio));
    widget->resize(toLogical(width, ratio), toLogical(height, ratio));

    if (!parentWidget) {
        auto* bridge = new MessageBridge(window);
        window->bridge = bridge;
        widget->installEventFilter(bridge);
        widget->winId();  // make the native window so its screen can be watched
        bridge->watchScreen();
        bridge->setIconAfterFirstFrame(QString::fromStdString(found->iconPath));
    } else if (!found->iconPath.empty()) {
        widget->setWindowIcon(QIcon(QString::fromStdString(found->iconPath)));
    }
    if (style & kVisible) widget->show();
    return window;
}

WindowHandle windowForWidget(QWidget* widget) {
    if (!widget) return nullptr;
    auto& reg = registry();
    if (auto* existing = reg.byWidget.value(widget)) return existing;
    return adopt(widget, false);
}

QWidget* widgetOf(WindowHandle window) { return isWindow(window) ? window->widget.data() : nullptr; }

bool isWindow(WindowHandle window) { return window && registry().windows.contains(window) && window->widget; }

bool destroyWindow(WindowHandle window) {
    auto& reg = registry();
    if (!window || !reg.windows.contains(window) || window->destroying) return false;
    window->destroying = true;
    QPointer<QWidget> widget = window->widget;
    // Child windows first, as the system this layer mirrors does.
    for (Window* other : QList<Window*>(reg.windows)) {
        if (other != window && other->widget && widget && other->widget->parentWidget() == widget && other->ownsWidget)
            destroyWindow(other);
    }
    if (window->procedure) window->procedure(window, kDestroy, 0, 0);
    delete window->bridge;
    // The widget may outlive the handle (it is deleted later): it must not reach the freed handle.
    QObject::disconnect(window->widgetGone);
    reg.windows.removeOne(window);
    if (widget) {
        reg.byWidget.remove(widget);
        if (window->ownsWidget) {
            widget->hide();
            widget->deleteLater();
        }
    }
    for (auto it = reg.posted.begin(); it != reg.posted.end();) {
        if (it->window == window) it = reg.posted.erase(it);
        else ++it;
    }
    delete window;
    return true;
}

LResult defWindowProc(WindowHandle window, unsigned message, WParam, LParam) {
    switch (message) {
    case kNcCreate: return 1;
    case kClose: destroyWindow(window); return 0;
    default: return 0;
    }
}

LResult sendMessage(WindowHandle window, unsigned message, WParam wParam, LParam lParam) {
    if (!isWindow(window)) return 0;
    if (window->procedure) return window->procedure(window, message, wParam, lParam);
    return defWindowProc(window, message, wParam, lParam);
}

bool postMessage(WindowHandle window, unsigned message, WParam wParam, LParam lParam) {
    if (window && !isWindow(window)) return false;
    registry().posted.push_back({window, message, wParam, lParam});
    wake();
    return true;
}

void postQuitMessage(int exitCode) {
    auto& reg = registry();
    reg.quitPosted = true;
    reg.quitCode = exitCode;
    wake();
}

bool getMessage(Msg* msg) {
    auto& reg = registry();
    for (;;) {
        if (!reg.posted.empty()) {
            *msg = reg.posted.front();
            reg.posted.pop_front();
            return true;
        }
        if (reg.quitPosted) {
            reg.quitPosted = false;
            *msg = {nullptr, kQuit, WParam(reg.quitCode), 0};
            return false;
        }
        QEventLoop loop;
        reg.waiting = &loop;
        loop.exec();
        reg.waiting = nullptr;
    }
}

bool translateMessage(const Msg*) { return false; }

LResult dispatchMessage(const Msg* msg) {
    if (!msg || !msg->window) return 0;
    return sendMessage(msg->window, msg->message, msg->wParam, msg->lParam);
}

void setUserData(WindowHandle window, void* data) {
    if (isWindow(window)) window->userData = data;
}

void* userData(WindowHandle window) { return isWindow(window) ? window->userData : nullptr; }

WindowHandle setParent(WindowHandle child, WindowHandle parent) {
    if (!isWindow(child) || (parent && !isWindow(parent))) return nullptr;
    QWidget* previous = child->widget->parentWidget();
    child->widget->setParent(parent ? parent->widget.data() : nullptr);
    child->widget->show();
    return previous ? registry().byWidget.value(previous) : nullptr;
}

bool moveWindow(WindowHandle window, int x, int y, int width, int height, bool repaint) {
    if (!isWindow(window)) return false;
    QWidget* widget = window->widget;
    const qreal ratio = ratioOf(widget->window());
    widget->setGeometry(toLogical(x, ratio), toLogical(y, ratio), toLogical(width, ratio), toLogical(height, ratio));
    if (repaint) widget->update();
    return true;
}

bool setWindowPos(WindowHandle window, int x, int y, int width, int height, unsigned flags) {
    if (!isWindow(window)) return false;
    QWidget* widget = window->widget;
    const qreal ratio = ratioOf(widget);
    widget->move(toLogical(x, ratio), toLogical(y, ratio));
    widget->resize(toLogical(width, ratio), toLogical(height, ratio));
    if (!(flags & kNoZOrder)) widget->raise();
    if (!(flags & kNoActivate) && widget->isWindow()) widget->activateWindow();
    return true;
}

WindowHandle setFocus(WindowHandle window) {
    WindowHandle previous = focusedWindow();
    if (isWindow(window)) window->widget->setFocus(Qt::OtherFocusReason);
    return previous;
}

bool setForegroundWindow(WindowHandle window) {
    if (!isWindow(window)) return false;
    QWidget* widget = window->widget;
    if (!widget->isWindow() || !widget->isVisible()) return false;
    widget->setWindowState(widget->windowState() & ~Qt::WindowMinimized);
    widget->raise();
    widget->activateWindow();
    return true;
}

WindowHandle focusedWindow() {
    QWidget* focused = QApplication::focusWidget();
    auto& reg = registry();
    while (focused) {
        if (auto* window = reg.byWidget.value(focused)) return window;
        focused = focused->parentWidget();
    }
    return nullptr;
}

Rect clientRect(WindowHandle window) {
    if (!isWindow(window)) return {};
    const qreal ratio = ratioOf(window->widget->window());
    return {0, 0, toPhysical(window->widget->width(), ratio), toPhysical(window->widget->height(), ratio)};
}

Rect windowRect(WindowHandle window) {
    if (!isWindow(window)) return {};
    QWidget* widget = window->widget;
    const qreal ratio = ratioOf(widget->window());
    const QPoint origin = widget->isWindow() ? widget->pos() : widget->mapTo(widget->window(), QPoint(0, 0));
    return {toPhysical(origin.x(), ratio), toPhysical(origin.y(), ratio),
            toPhysical(origin.x() + widget->width(), ratio), toPhysical(origin.y() + widget->height(), ratio)};
}

std::u16string windowText(WindowHandle window) {
    if (!isWindow(window)) return {};
    return window->widget->windowTitle().toStdU16String();
}

MonitorHandle monitorFromPoint(Point point) {
    QScreen* screen = screenAtPhysical(point);
    if (!screen) return nullptr;
    auto& reg = registry();
    Monitor*& monitor = reg.monitors[screen];
    if (!monitor) {
        monitor = new Monitor{screen};
        QObject::connect(screen, &QObject::destroyed, [screen] { delete registry().monitors.take(screen); });
    }
    return monitor;
}

unsigned dpiForMonitor(MonitorHandle monitor) {
    if (!monitor || !monitor->screen) return 96;
    return unsigned(std::lround(96.0 * monitor->screen->devicePixelRatio()));
}

void* systemProcAddress(const char* library, const char* symbol) {
    if (std::string_view(library) == "User32.dll" && std::string_view(symbol) == "EnableNonClientDpiScaling")
        return reinterpret_cast<void*>(&enableNonClientDpiScaling);
    void* handle = dlopen(library, RTLD_LAZY | RTLD_NOLOAD);
    return handle ? dlsym(handle, symbol) : nullptr;
}

bool enableNonClientDpiScaling(WindowHandle window) { return isWindow(window); }

}  // namespace nw
