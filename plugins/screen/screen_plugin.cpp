#include "screen_plugin.h"

#include "plugin_host.h"
#include "tw_channels.h"

#include <QScreen>
#include <QWidget>

void TwScreenPluginRegisterWithRegistrar(TwPluginRegistrarRef registrar) {
    QWidget* view = tw::plugins::viewWidget(registrar);
    tw::plugins::serveChannel(registrar, tw::channels::kScreen,
                              [view](const tw::MethodCall& call, std::shared_ptr<tw::MethodResult> result) {
                                  if (call.method != QLatin1String("getScreenInfo")) return result->notImplemented();
                                  QWidget* window = tw::plugins::windowOrUnavailable(view, *result);
                                  if (!window) return;
                                  QScreen* screen = window->screen();
                                  if (!screen)
                                      return result->error(QStringLiteral("unavailable"), QStringLiteral("No screen"));
                                  const qreal ratio = screen->devicePixelRatio();
                                  result->success(QVariantMap{{QStringLiteral("width"), screen->geometry().width()},
                                                              {QStringLiteral("height"), screen->geometry().height()},
                                                              {QStringLiteral("devicePixelRatio"), ratio},
                                                              {QStringLiteral("dpi"), 96.0 * ratio}});
                              });
}
