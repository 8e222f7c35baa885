// The windows of the one-copy lock (utils/single_copy, which has none): a refused start's message
// box, and the running copy's window brought to the front for a later start.
#pragma once

#include "native_window.h"
#include "utils/single_copy.h"

// Claims the copy as the program does at start. A refused start says why in a message box as well
// as on the console: a start from the desktop's menu has no console.
tw::SingleCopy::Claim claimTheCopy(const QByteArray& activationToken);

// Brings the window to the front for a later start, passing on the activation token its launcher
// gave it (on X11), which lets the desktop raise a window that the user did not just click; true
// when the window was raised.
bool bringToFront(nw::WindowHandle window, const QByteArray& activationToken);

// The X11 startup notification's message that ends the launch of startupId (the launcher's busy
// cursor), without its closing NUL.
QByteArray startupRemovalMessage(const QByteArray& startupId);
