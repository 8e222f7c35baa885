#include "secure_storage_plugin.h"

#include "plugin_host.h"
#include "tw_channels.h"

void TwSecureStoragePluginRegisterWithRegistrar(TwPluginRegistrarRef registrar) {
    tw::plugins::serveChannel(registrar, tw::channels::kSecureStorage,
                              [](const tw::MethodCall&, std::shared_ptr<tw::MethodResult> result) {
                                  result->notImplemented();
                              });
}
