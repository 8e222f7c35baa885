#include "url_launcher_plugin.h"

#include "plugin_host.h"
#include "tw_channels.h"

void TwUrlLauncherPluginRegisterWithRegistrar(TwPluginRegistrarRef registrar) {
    tw::plugins::serveChannel(registrar, tw::channels::kUrlLauncher,
                              [](const tw::MethodCall&, std::shared_ptr<tw::MethodResult> result) {
                                  result->notImplemented();
                              });
}
