#include "plugin_host.h"

#include <QCoreApplication>
#include <QWidget>

namespace tw::plugins {

ChannelHost::ChannelHost(QObject* parent, std::unique_ptr<MethodChannel> channel)
    : QObject(parent), channel_(std::move(channel)) {
    setObjectName(channel_->name());
}

QWidget* viewWidget(TwPluginRegistrarRef registrar) {
    TwViewRef view = TwPluginRegistrarGetView(registrar);
    return view ? nw::widgetOf(TwViewGetWindowHandle(view)) : nullptr;
}

ChannelHost* serveChannel(TwPluginRegistrarRef registrar, QLatin1StringView name, MethodChannel::Handler handler) {
    if (!registrar) return nullptr;
    QObject* owner = viewWidget(registrar);
    if (!owner) owner = static_cast<QObject*>(TwPluginRegistrarGetEngineLifetime(registrar));
    auto channel = std::make_unique<MethodChannel>(TwPluginRegistrarGetMessenger(registrar), QString(name));
    channel->setMethodCallHandler(std::move(handler));
    return new ChannelHost(owner, std::move(channel));
}

QString stringArgument(const MethodCall& call, const char* key) {
    return call.argument(QString::fromLatin1(key)).toString();
}

bool boolArgument(const MethodCall& call, const char* key) { return call.argument(QString::fromLatin1(key)).toBool(); }

QSize sizeArgument(const MethodCall& call) {
    return {call.argument(QStringLiteral("width")).toInt(), call.argument(QStringLiteral("height")).toInt()};
}

QVariantMap sizeMap(const QSize& size) {
    return {{QStringLiteral("width"), size.width()}, {QStringLiteral("height"), size.height()}};
}

QWidget* windowOrUnavailable(QWidget* view, MethodResult& result) {
    QWidget* window = view ? view->window() : nullptr;
    if (!window) result.error(QStringLiteral("unavailable"), QStringLiteral("No window"));
    return window;
}

}  // namespace tw::plugins
