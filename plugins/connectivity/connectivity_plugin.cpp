#include "connectivity_plugin.h"

#include "connection_type.h"
#include "plugin_host.h"
#include "tw_channels.h"

void TwConnectivityPluginRegisterWithRegistrar(TwPluginRegistrarRef registrar) {
    tw::plugins::serveChannel(registrar, tw::channels::kConnectivity,
                              [](const tw::MethodCall& call, std::shared_ptr<tw::MethodResult> result) {
                                  if (call.method != QLatin1String("check")) return result->notImplemented();
                                  result->success(tw::plugins::connectivity::currentType());
                              });
}
