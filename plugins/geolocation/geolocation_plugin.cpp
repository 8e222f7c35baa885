#include "geolocation_plugin.h"

#include "plugin_host.h"
#include "tw_channels.h"

void TwGeolocationPluginRegisterWithRegistrar(TwPluginRegistrarRef registrar) {
    tw::plugins::serveChannel(registrar, tw::channels::kGeolocation,
                              [](const tw::MethodCall&, std::shared_ptr<tw::MethodResult> result) {
                                  result->notImplemented();
                              });
}
