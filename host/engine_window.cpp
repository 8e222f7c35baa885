#include "engine_window.h"

EngineWindow::EngineWindow(const EngineProject& project, PluginRegistrant registerPlugins)
    : project_(project), registerPlugins_(registerPlugins) {}

EngineWindow::~EngineWindow() {
    if (controller_) {
        TwViewControllerRef controller = controller_;
        controller_ = nullptr;
        TwViewControllerDestroy(controller);
    }
}

bool EngineWindow::onCreated() {
    if (!Win32Window::onCreated()) return false;

    const nw::Rect frame = clientArea();
    std::vector<const char*> arguments;
    for (const auto& argument : project_.arguments) arguments.push_back(argument.c_str());
    TwEngineProperties properties{project_.assetsPath.c_str(), project_.icuDataPath.c_str(),
                                  project_.appLibraryPath.c_str(), int(arguments.size()), arguments.data()};
    TwViewControllerRef replaced = controller_;
    controller_ = TwViewControllerCreate(frame.width(), frame.height(), TwEngineCreate(&properties));
    if (replaced) TwViewControllerDestroy(replaced);
    if (!controller_ || !TwViewControllerGetEngine(controller_) || !TwViewControllerGetView(controller_)) return false;

    registerPlugins_(TwViewControllerGetEngine(controller_));
    setContent(TwViewGetWindowHandle(TwViewControllerGetView(controller_)));
    return true;
}

nw::LResult EngineWindow::handleMessage(nw::WindowHandle window, unsigned message, nw::WParam wParam,
                                        nw::LParam lParam) {
    if (controller_) {
        intptr_t result = 0;
        if (TwViewControllerHandleTopLevelWindowProc(controller_, window, message, wParam, lParam, &result))
            return result;
    }
    if (message == nw::kFontChange && controller_) TwEngineReloadSystemFonts(TwViewControllerGetEngine(controller_));
    return Win32Window::handleMessage(window, message, wParam, lParam);
}

void EngineWindow::onDestroyed() {
    if (controller_) {
        TwViewControllerRef controller = controller_;
        controller_ = nullptr;
        TwViewControllerDestroy(controller);
    }
    Win32Window::onDestroyed();
}
