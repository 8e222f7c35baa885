#include "plugin_registrant.h"

#include "connectivity/connectivity_plugin.h"
#include "permissions/permissions_plugin.h"
#include "screen/screen_plugin.h"
#include "share/share_plugin.h"
#include "sqlite/sqlite_plugin.h"
#include "tw_channels.h"
#include "tw_qr_code_channel.h"
#include "url_launcher/url_launcher_plugin.h"
#include "webview/webview_plugin.h"
#include "window_manager/window_manager_plugin.h"
#include "window_size/window_size_plugin.h"

const std::array<PluginEntry, 9> kPlugins{{
    {"ConnectivityPlugin", TwConnectivityPluginRegisterWithRegistrar},
    {"WindowSizePlugin", TwWindowSizePluginRegisterWithRegistrar},
    {"PermissionsPlugin", TwPermissionsPluginRegisterWithRegistrar},
    {"ScreenPlugin", TwScreenPluginRegisterWithRegistrar},
    {"SharePlugin", TwSharePluginRegisterWithRegistrar},
    {"SqlitePlugin", TwSqlitePluginRegisterWithRegistrar},
    {"UrlLauncherPlugin", TwUrlLauncherPluginRegisterWithRegistrar},
    {"WebViewPlugin", TwWebViewPluginRegisterWithRegistrar},
    {"WindowManagerPlugin", TwWindowManagerPluginRegisterWithRegistrar},
}};

// The secret service's client, Qt PDF, Qt Positioning, Qt Multimedia and ZXing (the QR codes'
// component of the application) are the heaviest libraries the program would otherwise map before
// its first frame.
const std::array<DeferredPluginEntry, 4> kDeferredPlugins{{
    {"SecureStoragePlugin", TW_SECURE_STORAGE_PLUGIN_FILE, "TwSecureStoragePluginRegisterWithRegistrar",
     tw::channels::kSecureStorage},
    {"GeolocationPlugin", TW_GEOLOCATION_PLUGIN_FILE, "TwGeolocationPluginRegisterWithRegistrar",
     tw::channels::kGeolocation},
    {"PdfPlugin", TW_PDF_PLUGIN_FILE, "TwPdfPluginRegisterWithRegistrar", tw::channels::kPdf},
    {"QrCodePlugin", TW_QR_CODE_PLUGIN_FILE, "TwQrCodePluginRegisterWithRegistrar", tw::channels::kQrCode},
}};

void registerPlugins(TwEngineRef engine) {
    for (const PluginEntry& plugin : kPlugins)
        plugin.registerWithRegistrar(TwEngineGetPluginRegistrar(engine, plugin.name));
    for (const DeferredPluginEntry& entry : kDeferredPlugins)
        deferRegistration(TwEngineGetPluginRegistrar(engine, entry.name), entry);
}
