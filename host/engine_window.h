#pragma once

#include "engine_project.h"
#include "tidewatch_engine.h"
#include "win32_window.h"

// The main window: its client area is the engine's view, and the engine sees every message first.
class EngineWindow : public Win32Window {
public:
    // Registers the platform components with the running engine (the program's registerPlugins).
    using PluginRegistrant = void (*)(TwEngineRef engine);

    EngineWindow(const EngineProject& project, PluginRegistrant registerPlugins);
    ~EngineWindow() override;

    TwViewControllerRef viewController() const { return controller_; }

protected:
    bool onCreated() override;
    nw::LResult handleMessage(nw::WindowHandle window, unsigned message, nw::WParam wParam, nw::LParam lParam) override;
    void onDestroyed() override;

private:
    EngineProject project_;
    PluginRegistrant registerPlugins_;
    TwViewControllerRef controller_ = nullptr;
};
