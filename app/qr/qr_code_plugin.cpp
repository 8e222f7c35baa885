#include "qr/qr_code_plugin.h"

#include "plugin_host.h"
#include "qr/qr_code.h"
#include "qr/qr_code_image.h"
#include "tw_qr_code_channel.h"

namespace {

// Filled as the library loads, before the program's first call on the channel is answered.
const bool registered = [] {
    auto& component = tw::kit::qrComponent();
    component.codeImage = tw::documents::qrCodeImage;
    component.scanner = [](tw::state::Store& store, const tw::kit::CameraSource& camera) -> QWidget* {
        return new tw::thirdparty::QrCode(store, camera ? camera : tw::thirdparty::deviceCamera());
    };
    return true;
}();

}  // namespace

void TwQrCodePluginRegisterWithRegistrar(TwPluginRegistrarRef registrar) {
    tw::plugins::serveChannel(registrar, tw::channels::kQrCode,
                              [](const tw::MethodCall& call, std::shared_ptr<tw::MethodResult> result) {
                                  if (call.method == QLatin1String("load")) return result->success();
                                  result->notImplemented();
                              });
}
