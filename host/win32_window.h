#pragma once

#include "native_window.h"

#include <string>

// A top-level window whose client area is taken by one content child window. It is created
// scaled to the DPI of its monitor and posts the quit message when destroyed, if asked to.
class Win32Window {
public:
    struct Point {
        int x;
        int y;
    };
    struct Size {
        int width;
        int height;
    };

    Win32Window();
    virtual ~Win32Window();

    // Creates the window, visible at once. Origin and size are unscaled pixels, scaled here by
    // the DPI of the monitor nearest the origin. False when the window or its content can't be made.
    bool createAndShow(const std::u16string& title, const Point& origin, const Size& size);
    // As createAndShow, but the window stays hidden until the application shows it, once its
    // size and flags are set (so the desktop never sees it change).
    bool create(const std::u16string& title, const Point& origin, const Size& size);
    void setContent(nw::WindowHandle content);
    nw::Rect clientArea() const;
    void setQuitOnClose(bool quitOnClose) { quitOnClose_ = quitOnClose; }
    void destroy();

    nw::WindowHandle windowHandle() const { return window_; }
    nw::WindowHandle contentHandle() const { return content_; }

    static int liveObjectCount();
    static bool classRegistered();
    static const std::u16string& className();
    // Truncates toward zero, as the window system does: 10 at 120 DPI gives 12.
    static int scale(int value, double scaleFactor);

    static nw::LResult windowProc(nw::WindowHandle window, unsigned message, nw::WParam wParam, nw::LParam lParam);

protected:
    virtual nw::LResult handleMessage(nw::WindowHandle window, unsigned message, nw::WParam wParam, nw::LParam lParam);
    virtual bool onCreated();
    virtual void onDestroyed();

private:
    bool create(const std::u16string& title, const Point& origin, const Size& size, unsigned visibility);

    bool quitOnClose_ = false;
    nw::WindowHandle window_ = nullptr;
    nw::WindowHandle content_ = nullptr;
};
