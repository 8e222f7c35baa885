#include "sqlite_plugin.h"

#include "plugin_host.h"
#include "tw_channels.h"

void TwSqlitePluginRegisterWithRegistrar(TwPluginRegistrarRef registrar) {
    tw::plugins::serveChannel(registrar, tw::channels::kSqlite,
                              [](const tw::MethodCall& call, std::shared_ptr<tw::MethodResult> result) {
                                  if (call.method != QLatin1String("libraryName")) return result->notImplemented();
                                  // The system's library, by its versioned name: the application
                                  // dlopen()s it and does not link SQLite.
                                  result->success(QStringLiteral("libsqlite3.so.0"));
                              });
}
