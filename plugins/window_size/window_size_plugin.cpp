#include "window_size_plugin.h"

#include "plugin_host.h"
#include "tw_channels.h"

#include <QWidget>

using tw::plugins::sizeArgument;

void TwWindowSizePluginRegisterWithRegistrar(TwPluginRegistrarRef registrar) {
    QWidget* view = tw::plugins::viewWidget(registrar);
    tw::plugins::serveChannel(
        registrar, tw::channels::kWindowSize,
        [view](const tw::MethodCall& call, std::shared_ptr<tw::MethodResult> result) {
            QWidget* window = tw::plugins::windowOrUnavailable(view, *result);
            if (!window) return;
            if (call.method == QLatin1String("getWindowSize"))
                return result->success(tw::plugins::sizeMap(window->size()));
            if (call.method == QLatin1String("setWindowSize")) {
                window->resize(sizeArgument(call));
                return result->success();
            }
            if (call.method == QLatin1String("setMinWindowSize")) {
                window->setMinimumSize(sizeArgument(call));
                return result->success();
            }
            if (call.method == QLatin1String("setMaxWindowSize")) {
                const QSize size = sizeArgument(call);
                window->setMaximumSize(size.isEmpty() ? QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX) : size);
                return result->success();
            }
            result->notImplemented();
        });
}
