#pragma once

#include "engine_project.h"
#include "tidewatch_engine.h"
#include "win32_window.h"

// The main window: its client area is the engine's view, and the engine sees every message first.
class EngineWindow : public Win32Window {
public:
    explicit EngineWindow(const EngineProject& project);
    ~EngineWindow() override;

    TwViewControllerRef viewController() const { return controller_; }

protected:
    bool onCreated() override;
    nw::LResult handleMessage(nw::WindowHandle window, unsigned message, nw::WParam wParam,
                              nw::LParam lParam) override;
    void onDestroyed() override;

private:
    EngineProject project_;
    TwViewControllerRef controller_ = nullptr;
};
