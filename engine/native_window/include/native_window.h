// A small desktop windowing layer with the shape of a classic message-driven window system:
// window classes, handles, a window procedure per class, posted and sent messages and a
// message loop. It runs on Qt. Coordinates and sizes at this interface are physical pixels;
// the layer converts to Qt's logical pixels itself, so nothing is scaled twice.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class QApplication;
class QWidget;

namespace nw {

struct Window;   // opaque
struct Monitor;  // opaque
using WindowHandle = Window*;
using MonitorHandle = Monitor*;
using WParam = std::uintptr_t;
using LParam = std::intptr_t;
using LResult = std::intptr_t;
using WindowProc = LResult (*)(WindowHandle, unsigned message, WParam, LParam);

// Messages the layer delivers to window procedures.
enum Message : unsigned {
    kNcCreate = 0x0081,  // lParam: CreateStruct*
    kDestroy = 0x0002,
    kSize = 0x0005,      // lParam: width | height << 16 (client area, physical)
    kActivate = 0x0006,  // wParam: kInactive or kActive
    kClose = 0x0010,
    kQuit = 0x0012,
    kFontChange = 0x001D,
    kDpiChanged = 0x02E0,  // wParam: new DPI (both halves); lParam: const Rect* suggested
    kUser = 0x0400,
};
enum ActivateState : WParam { kInactive = 0, kActive = 1 };

// Window styles and class styles: the subset the layer honours.
enum Style : unsigned {
    kOverlappedWindow = 0x00CF0000u,
    kVisible = 0x10000000u,
    kChild = 0x40000000u,
};
enum ClassStyle : unsigned { kVRedraw = 0x0001u, kHRedraw = 0x0002u };
enum PositionFlags : unsigned { kNoZOrder = 0x0004u, kNoActivate = 0x0010u };

struct Rect {
    int left = 0, top = 0, right = 0, bottom = 0;
    int width() const { return right - left; }
    int height() const { return bottom - top; }
    bool operator==(const Rect&) const = default;
};
struct Point {
    int x = 0, y = 0;
};

struct CreateStruct {
    void* createParams = nullptr;
    int x = 0, y = 0, width = 0, height = 0;
    std::u16string className;
    std::u16string title;
};

struct WindowClass {
    unsigned style = 0;
    WindowProc procedure = nullptr;
    std::u16string className;
    std::string iconPath;  // empty: the program's icon
};

struct Msg {
    WindowHandle window = nullptr;
    unsigned message = 0;
    WParam wParam = 0;
    LParam lParam = 0;
};

// The layer's life on this thread: creates the Qt application when there is none and keeps
// argc and argv for commandLine(). argc and argv must outlive it.
class Session {
public:
    Session(int& argc, char** argv);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

private:
    QApplication* ownApplication_ = nullptr;
    // What the Qt application is given: the program's name alone.
    int applicationArgc_ = 0;
    char* applicationArgv_[2] = {};
};
// The process's arguments, program name first, decoded from the system's bytes as UTF-16.
// Bytes that are not valid UTF-8 become lone surrogates (U+DC80..U+DCFF), as the
// "surrogate escape" convention does, so a caller can tell them apart.
std::vector<std::u16string> commandLine();

bool registerClass(const WindowClass& windowClass);
bool unregisterClass(const std::u16string& className);
bool isClassRegistered(const std::u16string& className);

WindowHandle createWindow(const std::u16string& className, const std::u16string& title, unsigned style, int x, int y,
                          int width, int height, WindowHandle parent, void* createParams);
// A handle for a widget made elsewhere (an embedded view); the handle lives as long as the widget.
WindowHandle windowForWidget(QWidget* widget);
QWidget* widgetOf(WindowHandle window);
bool isWindow(WindowHandle window);
bool destroyWindow(WindowHandle window);

LResult defWindowProc(WindowHandle window, unsigned message, WParam wParam, LParam lParam);
LResult sendMessage(WindowHandle window, unsigned message, WParam wParam, LParam lParam);
bool postMessage(WindowHandle window, unsigned message, WParam wParam, LParam lParam);
void postQuitMessage(int exitCode);
// Waits for the next posted message; false when it is the quit message.
bool getMessage(Msg* msg);
bool translateMessage(const Msg* msg);
LResult dispatchMessage(const Msg* msg);

void setUserData(WindowHandle window, void* data);
void* userData(WindowHandle window);

WindowHandle setParent(WindowHandle child, WindowHandle parent);
bool moveWindow(WindowHandle window, int x, int y, int width, int height, bool repaint);
bool setWindowPos(WindowHandle window, int x, int y, int width, int height, unsigned flags);
WindowHandle setFocus(WindowHandle window);
// Brings a shown top-level window to the front and activates it, restoring it when minimised.
// False for a hidden or child window: a window still hidden is the application's to show.
bool setForegroundWindow(WindowHandle window);
WindowHandle focusedWindow();
Rect clientRect(WindowHandle window);
Rect windowRect(WindowHandle window);
std::u16string windowText(WindowHandle window);

MonitorHandle monitorFromPoint(Point point);
// Physical dots per inch of a monitor (96 at a scale of 1).
unsigned dpiForMonitor(MonitorHandle monitor);

// A symbol of a loaded library by name, or null (the layer's counterpart of looking a
// function up in a system library).
void* systemProcAddress(const char* library, const char* symbol);
// Lets the frame scale with the DPI; Qt does this for every window, so it only answers true.
bool enableNonClientDpiScaling(WindowHandle window);

}  // namespace nw
