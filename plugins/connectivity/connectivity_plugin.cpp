#include "connectivity_plugin.h"

#include "plugin_host.h"
#include "tw_channels.h"

void TwConnectivityPluginRegisterWithRegistrar(TwPluginRegistrarRef registrar) {
    tw::plugins::serveChannel(registrar, tw::channels::kConnectivity,
                              [](const tw::MethodCall&, std::shared_ptr<tw::MethodResult> result) {
                                  result->notImplemented();
                              });
}
