#include "plugin_registrant.h"

#include "connectivity/connectivity_plugin.h"
#include "geolocation/geolocation_plugin.h"
#include "pdf/pdf_plugin.h"
#include "permissions/permissions_plugin.h"
#include "screen/screen_plugin.h"
#include "secure_storage/secure_storage_plugin.h"
#include "share/share_plugin.h"
#include "sqlite/sqlite_plugin.h"
#include "url_launcher/url_launcher_plugin.h"
#include "webview/webview_plugin.h"
#include "window_manager/window_manager_plugin.h"
#include "window_size/window_size_plugin.h"

const std::array<PluginEntry, 12> kPlugins{{
    {"ConnectivityPlugin", TwConnectivityPluginRegisterWithRegistrar},
    {"WindowSizePlugin", TwWindowSizePluginRegisterWithRegistrar},
    {"SecureStoragePlugin", TwSecureStoragePluginRegisterWithRegistrar},
    {"GeolocationPlugin", TwGeolocationPluginRegisterWithRegistrar},
    {"PdfPlugin", TwPdfPluginRegisterWithRegistrar},
    {"PermissionsPlugin", TwPermissionsPluginRegisterWithRegistrar},
    {"ScreenPlugin", TwScreenPluginRegisterWithRegistrar},
    {"SharePlugin", TwSharePluginRegisterWithRegistrar},
    {"SqlitePlugin", TwSqlitePluginRegisterWithRegistrar},
    {"UrlLauncherPlugin", TwUrlLauncherPluginRegisterWithRegistrar},
    {"WebViewPlugin", TwWebViewPluginRegisterWithRegistrar},
    {"WindowManagerPlugin", TwWindowManagerPluginRegisterWithRegistrar},
}};

void registerPlugins(TwEngineRef engine) {
    for (const PluginEntry& plugin : kPlugins)
        plugin.registerWithRegistrar(TwEngineGetPluginRegistrar(engine, plugin.name));
}
