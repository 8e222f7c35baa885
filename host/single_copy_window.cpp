#include "single_copy_window.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QRegularExpression>
#include <QWidget>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

xcb_atom_t atomNamed(xcb_connection_t* connection, const char* name) {
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

// X11's startup notification: the window manager lets a window take the focus from what the user
// was doing only for a request as recent as the user's last action, and a startup identity
// carries the time of the click that launched the start ("..._TIME<time>"). The window takes the
// identity and asks to be activated at that time; the launcher is told that the start is complete,
// so that its busy cursor ends.
void activateWithStartupId(QWidget* window, const QByteArray& startupId) {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !window->windowHandle()) return;
    xcb_connection_t* connection = x11->connection();
    const auto id = xcb_window_t(window->winId());
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, atomNamed(connection, "_NET_STARTUP_ID"),
                        atomNamed(connection, "UTF8_STRING"), 8, uint32_t(startupId.size()), startupId.constData());
    const QRegularExpressionMatch time =
        QRegularExpression(QStringLiteral("_TIME(\\d+)$")).match(QString::fromUtf8(startupId));
    if (time.hasMatch()) {
        const uint32_t launched = time.captured(1).toUInt();
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, atomNamed(connection, "_NET_WM_USER_TIME"),
                            XCB_ATOM_CARDINAL, 32, 1, &launched);
        xcb_client_message_event_t activate{};
        activate.response_type = XCB_CLIENT_MESSAGE;
        activate.format = 32;
        activate.window = id;
        activate.type = atomNamed(connection, "_NET_ACTIVE_WINDOW");
        activate.data.data32[0] = 1;  // from an application
        activate.data.data32[1] = launched;
        xcb_send_event(connection, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                       reinterpret_cast<const char*>(&activate));
    }
    // The startup notification's "remove" message, in pieces of 20 bytes, its end included.
    const QByteArray message = startupRemovalMessage(startupId) + '\0';
    xcb_client_message_event_t piece{};
    piece.response_type = XCB_CLIENT_MESSAGE;
    piece.format = 8;
    piece.window = root;
    piece.type = atomNamed(connection, "_NET_STARTUP_INFO_BEGIN");
    const xcb_atom_t more = atomNamed(connection, "_NET_STARTUP_INFO");
    for (qsizetype sent = 0; sent < message.size(); sent += 20) {
        std::memset(piece.data.data8, 0, sizeof piece.data.data8);
        std::memcpy(piece.data.data8, message.constData() + sent, std::min<qsizetype>(20, message.size() - sent));
        xcb_send_event(connection, 0, root, XCB_EVENT_MASK_PROPERTY_CHANGE, reinterpret_cast<const char*>(&piece));
        piece.type = more;
    }
    xcb_flush(connection);
}

}  // namespace

QByteArray startupRemovalMessage(const QByteArray& startupId) {
    // A value in quotes, with the quote and the backslash escaped: a launcher's identity may hold
    // a space, which would end a bare value.
    QByteArray quoted = startupId;
    quoted.replace('\\', "\\\\").replace('"', "\\\"");
    return "remove: ID=\"" + quoted + '"';
}

tw::SingleCopy::Claim claimTheCopy(const QByteArray& activationToken) {
    tw::SingleCopy::Claim claim = tw::SingleCopy::claim(activationToken);
    if (!claim.refusal.isEmpty()) {
        // The text names folders and a host name: shown as written, never read as markup.
        QMessageBox box(QMessageBox::Critical, QStringLiteral("Keelbook"), claim.refusal);
        box.setTextFormat(Qt::PlainText);
        box.exec();
    }
    return claim;
}

bool bringToFront(nw::WindowHandle window, const QByteArray& activationToken) {
    // On Wayland, Qt takes a token for activating a window only from the process environment,
    // which no thread may change while others read it: the compositor decides there without one.
    if (!nw::setForegroundWindow(window)) return false;
    if (QGuiApplication::platformName() == u"xcb" && !activationToken.isEmpty())
        activateWithStartupId(nw::widgetOf(window), activationToken);
    return true;
}
