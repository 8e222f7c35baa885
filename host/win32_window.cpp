#include "win32_window.h"

#include "tidewatch_engine.h"

#include <QtGlobal>

// The icon lives in this library's resources, which a static library must register itself.
static void initHostResources() { Q_INIT_RESOURCE(host_resources); }

namespace {

int gLiveObjects = 0;
bool gClassRegistered = false;
const std::u16string kClassName = u"TIDEWATCH_MAIN_WINDOW";

using EnableNonClientDpiScaling = bool (*)(nw::WindowHandle);

void registerWindowClass() {
    if (gClassRegistered) return;
    initHostResources();
    nw::WindowClass windowClass;
    windowClass.style = nw::kHRedraw | nw::kVRedraw;
    windowClass.procedure = Win32Window::windowProc;
    windowClass.className = kClassName;
    windowClass.iconPath = ":/host/app_icon.svg";
    nw::registerClass(windowClass);
    gClassRegistered = true;
}

}  // namespace

Win32Window::Win32Window() { ++gLiveObjects; }

Win32Window::~Win32Window() {
    --gLiveObjects;
    destroy();
}

int Win32Window::liveObjectCount() { return gLiveObjects; }
bool Win32Window::classRegistered() { return gClassRegistered; }
const std::u16string& Win32Window::className() { return kClassName; }
int Win32Window::scale(int value, double scaleFactor) { return static_cast<int>(value * scaleFactor); }

bool Win32Window::createAndShow(const std::u16string& title, const Point& origin, const Size& size) {
    return create(title, origin, size, nw::kVisible);
}

bool Win32Window::create(const std::u16string& title, const Point& origin, const Size& size) {
    return create(title, origin, size, 0);
}

bool Win32Window::create(const std::u16string& title, const Point& origin, const Size& size, unsigned visibility) {
    destroy();
    registerWindowClass();

    const nw::MonitorHandle monitor = nw::monitorFromPoint({origin.x, origin.y});
    const double scaleFactor = TwGetDpiForMonitor(monitor) / 96.0;

    nw::WindowHandle window = nw::createWindow(
        kClassName, title, nw::kOverlappedWindow | visibility, scale(origin.x, scaleFactor),
        scale(origin.y, scaleFactor), scale(size.width, scaleFactor), scale(size.height, scaleFactor), nullptr, this);
    if (!window) return false;
    return onCreated();
}

nw::LResult Win32Window::windowProc(nw::WindowHandle window, unsigned message, nw::WParam wParam, nw::LParam lParam) {
    if (message == nw::kNcCreate) {
        auto* create = reinterpret_cast<const nw::CreateStruct*>(lParam);
        auto* self = static_cast<Win32Window*>(create->createParams);
        nw::setUserData(window, self);
        if (auto enable = reinterpret_cast<EnableNonClientDpiScaling>(
                nw::systemProcAddress("User32.dll", "EnableNonClientDpiScaling")))
            enable(window);
        self->window_ = window;
        return nw::defWindowProc(window, message, wParam, lParam);
    }
    if (auto* self = static_cast<Win32Window*>(nw::userData(window)))
        return self->handleMessage(window, message, wParam, lParam);
    return nw::defWindowProc(window, message, wParam, lParam);
}

nw::LResult Win32Window::handleMessage(nw::WindowHandle, unsigned message, nw::WParam wParam, nw::LParam lParam) {
    switch (message) {
    case nw::kDestroy:
        window_ = nullptr;
        destroy();
        if (quitOnClose_) nw::postQuitMessage(0);
        return 0;
    case nw::kDpiChanged: {
        const auto* suggested = reinterpret_cast<const nw::Rect*>(lParam);
        nw::setWindowPos(window_, suggested->left, suggested->top, suggested->width(), suggested->height(),
                         nw::kNoZOrder | nw::kNoActivate);
        return 0;
    }
    case nw::kSize: {
        if (content_) {
            const nw::Rect area = clientArea();
            nw::moveWindow(content_, area.left, area.top, area.width(), area.height(), true);
        }
        return 0;
    }
    case nw::kActivate:
        if (content_) nw::setFocus(content_);
        return 0;
    }
    return nw::defWindowProc(window_, message, wParam, lParam);
}

bool Win32Window::onCreated() { return true; }

void Win32Window::onDestroyed() {}

void Win32Window::destroy() {
    onDestroyed();
    if (window_) {
        nw::WindowHandle window = window_;
        window_ = nullptr;
        nw::destroyWindow(window);
    }
    if (gLiveObjects == 0) {
        nw::unregisterClass(kClassName);
        gClassRegistered = false;
    }
}

void Win32Window::setContent(nw::WindowHandle content) {
    content_ = content;
    nw::setParent(content, window_);
    const nw::Rect area = clientArea();
    nw::moveWindow(content, area.left, area.top, area.width(), area.height(), true);
    nw::setFocus(content);
}

nw::Rect Win32Window::clientArea() const { return nw::clientRect(window_); }
