// What every platform component shares: serving its channel for as long as the engine's view lives.
#pragma once

#include "tidewatch_engine.h"
#include "tw/method_channel.h"

#include <QLatin1StringView>
#include <QObject>
#include <QSize>

#include <memory>

class QWidget;

namespace tw::plugins {

// Owns a component's channel; a child of the engine's view, so it goes with the view.
// Components parent their own helper objects to it.
class ChannelHost : public QObject {
public:
    ChannelHost(QObject* parent, std::unique_ptr<MethodChannel> channel);
    MethodChannel& channel() const { return *channel_; }

private:
    std::unique_ptr<MethodChannel> channel_;
};

// The engine's view, or null.
QWidget* viewWidget(TwPluginRegistrarRef registrar);

// Serves the component's channel with the handler. Null (and nothing served) without a registrar.
ChannelHost* serveChannel(TwPluginRegistrarRef registrar, QLatin1StringView name, MethodChannel::Handler handler);

QString stringArgument(const MethodCall& call, const char* key);
bool boolArgument(const MethodCall& call, const char* key);
QSize sizeArgument(const MethodCall& call);
QVariantMap sizeMap(const QSize& size);

// The view's top-level window; null after answering "unavailable" when there is none (an
// engine run without a view).
QWidget* windowOrUnavailable(QWidget* view, MethodResult& result);

}  // namespace tw::plugins
