#include "geolocation_plugin.h"

#include "plugin_host.h"
#include "tw_channels.h"

#include <QGeoPositionInfoSource>
#include <QTimer>

namespace {

constexpr int kDefaultTimeoutMs = 30000;
// The source reports its own time-out; this only covers a source that never answers.
constexpr int kGraceMs = 2000;

QVariantMap positionMap(const QGeoPositionInfo& info) {
    const QGeoCoordinate coordinate = info.coordinate();
    return {{QStringLiteral("latitude"), coordinate.latitude()},
            {QStringLiteral("longitude"), coordinate.longitude()},
            {QStringLiteral("accuracy"), info.hasAttribute(QGeoPositionInfo::HorizontalAccuracy)
                                             ? info.attribute(QGeoPositionInfo::HorizontalAccuracy)
                                             : -1.0},
            {QStringLiteral("timestampMs"), info.timestamp().toMSecsSinceEpoch()}};
}

void answerUnavailable(tw::MethodResult& result, const QString& message) {
    result.error(QStringLiteral("unavailable"), message);
}

// One source per request, gone once the request is answered.
void requestPosition(QObject* owner, int timeoutMs, std::shared_ptr<tw::MethodResult> result) {
    QGeoPositionInfoSource* source = QGeoPositionInfoSource::createDefaultSource(owner);
    if (!source) return answerUnavailable(*result, QStringLiteral("No position source"));
    auto* guard = new QTimer(source);
    guard->setSingleShot(true);
    QObject::connect(source, &QGeoPositionInfoSource::positionUpdated, source,
                     [source, result](const QGeoPositionInfo& info) {
                         result->success(positionMap(info));
                         source->deleteLater();
                     });
    QObject::connect(
        source, &QGeoPositionInfoSource::errorOccurred, source, [source, result](QGeoPositionInfoSource::Error error) {
            if (error == QGeoPositionInfoSource::UpdateTimeoutError)
                result->error(QStringLiteral("timeout"), QStringLiteral("No position in time"));
            else answerUnavailable(*result, QStringLiteral("The position source failed (%1)").arg(int(error)));
            source->deleteLater();
        });
    QObject::connect(guard, &QTimer::timeout, source, [source, result] {
        result->error(QStringLiteral("timeout"), QStringLiteral("No position in time"));
        source->deleteLater();
    });
    guard->start(timeoutMs + kGraceMs);
    source->requestUpdate(timeoutMs);
}

}  // namespace

void TwGeolocationPluginRegisterWithRegistrar(TwPluginRegistrarRef registrar) {
    if (!registrar) return;
    // Parent of the sources of pending requests, so they go with the channel.
    auto* requests = new QObject;
    auto* host = tw::plugins::serveChannel(
        registrar, tw::channels::kGeolocation,
        [requests](const tw::MethodCall& call, std::shared_ptr<tw::MethodResult> result) {
            if (call.method == QLatin1String("isLocationServiceEnabled")) {
                std::unique_ptr<QGeoPositionInfoSource> source(QGeoPositionInfoSource::createDefaultSource(nullptr));
                return result->success(source && source->supportedPositioningMethods() !=
                                                     QGeoPositionInfoSource::NoPositioningMethods);
            }
            if (call.method == QLatin1String("getCurrentPosition")) {
                bool given = false;
                const int timeoutMs = call.argument(QStringLiteral("timeoutMs")).toInt(&given);
                return requestPosition(requests, given && timeoutMs > 0 ? timeoutMs : kDefaultTimeoutMs, result);
            }
            result->notImplemented();
        });
    requests->setParent(host);
}
