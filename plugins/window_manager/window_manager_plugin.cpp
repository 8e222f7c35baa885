#include "window_manager_plugin.h"

#include "plugin_host.h"
#include "tw_channels.h"

void TwWindowManagerPluginRegisterWithRegistrar(TwPluginRegistrarRef registrar) {
    tw::plugins::serveChannel(registrar, tw::channels::kWindowManager,
                              [](const tw::MethodCall&, std::shared_ptr<tw::MethodResult> result) {
                                  result->notImplemented();
                              });
}
