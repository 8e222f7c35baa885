#include "connection_type.h"

#include <QNetworkInterface>

namespace tw::plugins::connectivity {

QString typeForBackend(QNetworkInformation::Reachability reachability, QNetworkInformation::TransportMedium medium) {
    using Reachability = QNetworkInformation::Reachability;
    using Medium = QNetworkInformation::TransportMedium;
    if (reachability == Reachability::Unknown) return {};
    if (reachability == Reachability::Disconnected) return QStringLiteral("none");
    switch (medium) {
    case Medium::Ethernet: return QStringLiteral("ethernet");
    case Medium::WiFi: return QStringLiteral("wifi");
    case Medium::Cellular: return QStringLiteral("mobile");
    case Medium::Bluetooth: return QStringLiteral("other");
    case Medium::Unknown: break;
    }
    return {};
}

QString typeForInterfaceName(const QString& name) {
    if (name.startsWith(QLatin1String("wl"))) return QStringLiteral("wifi");
    if (name.startsWith(QLatin1String("ww"))) return QStringLiteral("mobile");
    return QStringLiteral("ethernet");
}

QString typeFromInterfaces() {
    const auto interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface& interface : interfaces) {
        const auto flags = interface.flags();
        if (flags.testFlag(QNetworkInterface::IsUp) && flags.testFlag(QNetworkInterface::IsRunning) &&
            !flags.testFlag(QNetworkInterface::IsLoopBack))
            return typeForInterfaceName(interface.name());
    }
    return QStringLiteral("none");
}

QString currentType() {
    // Loaded once per process; without NetworkManager the backends may know reachability only.
    static const bool loaded = QNetworkInformation::loadDefaultBackend();
    if (QNetworkInformation* information = loaded ? QNetworkInformation::instance() : nullptr) {
        const QString type = typeForBackend(information->reachability(), information->transportMedium());
        if (!type.isEmpty()) return type;
    }
    return typeFromInterfaces();
}

}  // namespace tw::plugins::connectivity
