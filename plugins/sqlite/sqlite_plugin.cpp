#include "sqlite_plugin.h"

#include "plugin_host.h"
#include "tw_channels.h"

void TwSqlitePluginRegisterWithRegistrar(TwPluginRegistrarRef registrar) {
    tw::plugins::serveChannel(registrar, tw::channels::kSqlite,
                              [](const tw::MethodCall&, std::shared_ptr<tw::MethodResult> result) {
                                  result->notImplemented();
                              });
}
