#include "permissions_plugin.h"

#include "plugin_host.h"
#include "tw_channels.h"

void TwPermissionsPluginRegisterWithRegistrar(TwPluginRegistrarRef registrar) {
    tw::plugins::serveChannel(registrar, tw::channels::kPermissions,
                              [](const tw::MethodCall&, std::shared_ptr<tw::MethodResult> result) {
                                  result->notImplemented();
                              });
}
