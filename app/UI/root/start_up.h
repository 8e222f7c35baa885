// The start of the interface once the platform is ready: the main window's size is read, the
// window is sized and locked alongside the first frames, and the restartable root is built in the
// engine's view.
#pragma once

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QSize>
#include <QVariant>
#include <QWidget>

#include <optional>

namespace tw {

// The window's size in an answer of the desktop-window facility; nothing unless the answer holds
// both a width and a height as whole numbers.
std::optional<QSize> windowSizeFrom(const QVariant& answer);

// Reads the window's size and, when it is known, starts the window set-up without waiting for it
// and builds the root of the interface in view; the set-up shows the window last, sized and
// flagged. Without a size nothing is built: the window shows empty, with the host's size and title.
QCoro::Task<> startInterface(QPointer<QWidget> view);

// Start-up stops before the interface: the reason goes to the console and, as plain text, into
// the view, and the window (hidden until then) shows so the user reads it and can close it.
void stopStartUp(QWidget* view, const QString& reason);

}  // namespace tw
