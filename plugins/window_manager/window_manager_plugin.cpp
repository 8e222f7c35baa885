#include "window_manager_plugin.h"

#include "plugin_host.h"
#include "tw_channels.h"

#include <QScreen>
#include <QWidget>
#include <QWindow>

using tw::plugins::boolArgument;
using tw::plugins::sizeArgument;

namespace {

const QSize kNoMaximum(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);

// Gives the window new flags. QWidget::setWindowFlags() destroys the native window and makes a
// new one (the window flickers, and the desktop sees another window); once the native window
// exists, the flags go to it in place instead.
void applyFlags(QWidget* window, Qt::WindowFlags flags) {
    QWindow* native = window->windowHandle();
    if (!native || !window->testAttribute(Qt::WA_WState_Created)) {
        window->setWindowFlags(flags);
        return;
    }
    window->overrideWindowFlags(flags);
    native->setFlags(flags);
}

void setFlag(QWidget* window, Qt::WindowType flag, bool on) {
    applyFlags(window, on ? window->windowFlags() | flag : window->windowFlags() & ~flag);
}

// The maximise button is hidden only when the hints are customised without it; a maximum size
// keeps the window from growing to the screen anyway.
bool maximizable(const QWidget* window) {
    const Qt::WindowFlags flags = window->windowFlags();
    const bool buttonHidden = flags.testFlag(Qt::CustomizeWindowHint) && !flags.testFlag(Qt::WindowMaximizeButtonHint);
    return !buttonHidden && window->maximumSize() == kNoMaximum;
}

void setMaximizable(QWidget* window, bool value) {
    Qt::WindowFlags flags = window->windowFlags();
    if (value) {
        flags |= Qt::WindowMaximizeButtonHint;
    } else {
        // Customised hints must name the buttons that stay.
        flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint;
        flags &= ~Qt::WindowMaximizeButtonHint;
    }
    applyFlags(window, flags);
}

void center(QWidget* window) {
    const QScreen* screen = window->screen();
    if (!screen) return;
    QRect frame = window->frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window->move(frame.topLeft());
}

QVariantMap bounds(const QWidget* window) {
    QVariantMap map = tw::plugins::sizeMap(window->size());
    map.insert(QStringLiteral("x"), window->x());
    map.insert(QStringLiteral("y"), window->y());
    return map;
}

// Answers the call on the window; false for a method this channel does not have.
bool handle(QWidget* window, const tw::MethodCall& call, tw::MethodResult& result) {
    const QString& method = call.method;
    if (method == QLatin1String("getSize")) result.success(tw::plugins::sizeMap(window->size()));
    else if (method == QLatin1String("getBounds")) result.success(bounds(window));
    else if (method == QLatin1String("isMaximizable")) result.success(maximizable(window));
    else {
        if (method == QLatin1String("setSize")) window->resize(sizeArgument(call));
        else if (method == QLatin1String("setMinimumSize")) window->setMinimumSize(sizeArgument(call));
        else if (method == QLatin1String("setMaximumSize")) {
            const QSize size = sizeArgument(call);
            window->setMaximumSize(size.isEmpty() ? kNoMaximum : size);
        } else if (method == QLatin1String("setPosition"))
            window->move(call.argument(QStringLiteral("x")).toInt(), call.argument(QStringLiteral("y")).toInt());
        else if (method == QLatin1String("center")) center(window);
        else if (method == QLatin1String("setTitle"))
            window->setWindowTitle(tw::plugins::stringArgument(call, "title"));
        else if (method == QLatin1String("setAlwaysOnTop"))
            setFlag(window, Qt::WindowStaysOnTopHint, boolArgument(call, "value"));
        else if (method == QLatin1String("setMaximizable")) setMaximizable(window, boolArgument(call, "value"));
        else if (method == QLatin1String("show")) {
            window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
            window->show();
        } else if (method == QLatin1String("focus")) {
            window->activateWindow();
            window->raise();
        } else return false;
        result.success();
    }
    return true;
}

}  // namespace

void TwWindowManagerPluginRegisterWithRegistrar(TwPluginRegistrarRef registrar) {
    QWidget* view = tw::plugins::viewWidget(registrar);
    tw::plugins::serveChannel(registrar, tw::channels::kWindowManager,
                              [view](const tw::MethodCall& call, std::shared_ptr<tw::MethodResult> result) {
                                  QWidget* window = tw::plugins::windowOrUnavailable(view, *result);
                                  if (window && !handle(window, call, *result)) result->notImplemented();
                              });
}
