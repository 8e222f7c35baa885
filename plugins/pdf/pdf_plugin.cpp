#include "pdf_plugin.h"

#include "plugin_host.h"
#include "tw_channels.h"

void TwPdfPluginRegisterWithRegistrar(TwPluginRegistrarRef registrar) {
    tw::plugins::serveChannel(registrar, tw::channels::kPdf,
                              [](const tw::MethodCall&, std::shared_ptr<tw::MethodResult> result) {
                                  result->notImplemented();
                              });
}
