#include "window_size_plugin.h"

#include "plugin_host.h"
#include "tw_channels.h"

#include <QWidget>

namespace {

QVariantMap sizeMap(const QSize& size) {
    return {{QStringLiteral("width"), size.width()}, {QStringLiteral("height"), size.height()}};
}

QSize sizeArgument(const tw::MethodCall& call) {
    return {call.argument(QStringLiteral("width")).toInt(), call.argument(QStringLiteral("height")).toInt()};
}

}  // namespace

void TwWindowSizePluginRegisterWithRegistrar(TwPluginRegistrarRef registrar) {
    QWidget* view = tw::plugins::viewWidget(registrar);
    tw::plugins::serveChannel(registrar, tw::channels::kWindowSize,
                              [view](const tw::MethodCall& call, std::shared_ptr<tw::MethodResult> result) {
                                  QWidget* window = view ? view->window() : nullptr;
                                  if (!window) return result->error(QStringLiteral("unavailable"), QStringLiteral("No window"));
                                  if (call.method == QLatin1String("getWindowSize"))
                                      return result->success(sizeMap(window->size()));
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
