// Names of the platform components' channels and of their methods. This header is the
// contract between the application and the components: the application includes it, but
// never links a component library.
//
// Arguments are QVariantMap unless said otherwise; sizes and positions are logical pixels.
#pragma once

#include <QLatin1StringView>

namespace tw::channels {

// 1. Network connectivity.
//    "check" -> QString: "none", "wifi", "ethernet", "mobile", "vpn" or "other".
inline constexpr QLatin1StringView kConnectivity{"tidewatch/connectivity"};

// 2. Desktop window size.
//    "getWindowSize" -> {width, height}; "setWindowSize" {width, height};
//    "setMinWindowSize" / "setMaxWindowSize" {width, height}.
inline constexpr QLatin1StringView kWindowSize{"tidewatch/window_size"};

// 3. Secure key-value storage (the desktop's secret service), items of this application only.
//    "write" {key, value}; "read" {key} -> QString or null; "containsKey" {key} -> bool;
//    "delete" {key}; "readAll" -> QVariantMap; "deleteAll".
//    Errors: code "unavailable" (no secret service) or "locked" (the keyring stays locked);
//    "bad-argument" for a call without a key, or a "write" without a value.
inline constexpr QLatin1StringView kSecureStorage{"tidewatch/secure_storage"};

// 4. Geolocation.
//    "isLocationServiceEnabled" -> bool; "getCurrentPosition" {timeoutMs}
//    -> {latitude, longitude, accuracy, timestampMs}. Errors: "unavailable", "timeout".
inline constexpr QLatin1StringView kGeolocation{"tidewatch/geolocation"};

// 5. PDF rendering: a document is parsed once, then its pages are drawn one by one, off the UI
//    thread, until it is closed (limits and the page image's form in tw_pdf_channel.h).
//    "open" {path} -> {document (int), pages: QVariantList of QSizeF, each page's size in points};
//    "renderPage" {document, page (0-based), width in pixels} -> a page image (tw_pdf_channel.h);
//    "close" {document}.
//    Errors: "not-found", "invalid-pdf", "too-many-pages", "too-large" (the pages together, or one
//    page at that width, past the bounds), "bad-document" (not open), "bad-page"; "bad-argument"
//    for a width outside 1..8000.
inline constexpr QLatin1StringView kPdf{"tidewatch/pdf"};

// 6. Permissions.
//    "check" {permission} / "request" {permission} -> "granted" or "denied".
//    Permissions: "storage", "camera", "location", "manageExternalStorage"; any other name fails
//    with "bad-argument".
inline constexpr QLatin1StringView kPermissions{"tidewatch/permissions"};

// 7. Screen information.
//    "getScreenInfo" -> {width, height, devicePixelRatio, dpi} of the window's screen.
inline constexpr QLatin1StringView kScreen{"tidewatch/screen"};

// 8. File sharing.
//    "shareFiles" {paths: QStringList, text} -> "success" or "unavailable".
inline constexpr QLatin1StringView kShare{"tidewatch/share"};

// 9. The SQLite native library.
//    "libraryName" -> QString: the name the application loads the library by.
inline constexpr QLatin1StringView kSqlite{"tidewatch/sqlite"};

// 10. URL launching (http, https, mailto and tel only).
//    "canLaunch" {url} -> bool; "launch" {url} -> bool.
inline constexpr QLatin1StringView kUrlLauncher{"tidewatch/url_launcher"};

// 11. Embedded web view, created only when a page is opened.
//    "create" {url, authorities} -> {id, widget (quintptr to a QWidget the caller embeds and then owns)};
//    "loadUrl" {id, url}; "dispose" {id}. The page stays on the site (https, host and port) of the
//    url it was created with. authorities (optional, QStringList of PEM certificates): a certificate
//    of that site that the web engine refuses is accepted when its chain leads to one of them.
//    Events come back on kWebViewEvents: "titleChanged" {id, title}, "loadingChanged" {id, loading},
//    "urlChanged" {id, url}; and "permissionRequested" {id, kind, origin}, answered "allow", "deny"
//    or null (the web view's default decision). Kinds: "microphone", "camera",
//    "cameraAndMicrophone", "geolocation", "notifications", "mouseLock", "screenCapture",
//    "screenAndAudioCapture".
//    Errors: "bad-url" (only https pages, and "loadUrl" only of the view's site), "not-found"
//    ("loadUrl" on a disposed id).
inline constexpr QLatin1StringView kWebView{"tidewatch/webview"};
inline constexpr QLatin1StringView kWebViewEvents{"tidewatch/webview/events"};

// 12. Window management.
//    "setSize" / "setMinimumSize" / "setMaximumSize" {width, height}; "getSize" -> {width, height};
//    "setPosition" {x, y}; "center"; "setTitle" {title}; "setAlwaysOnTop" {value};
//    "setMaximizable" {value}; "isMaximizable" -> bool; "show"; "focus"; "getBounds" -> {x, y, width, height}.
inline constexpr QLatin1StringView kWindowManager{"tidewatch/window_manager"};

}  // namespace tw::channels
