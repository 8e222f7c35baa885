// How the machine reaches the network, in the words of the connectivity channel.
#pragma once

#include <QNetworkInformation>
#include <QString>

namespace tw::plugins::connectivity {

// The type for the backend's answer; empty when the backend cannot tell.
QString typeForBackend(QNetworkInformation::Reachability reachability, QNetworkInformation::TransportMedium medium);
// The type of a working interface, by the kernel's naming of interfaces.
QString typeForInterfaceName(const QString& name);
// The type from the working non-loopback interfaces; "none" without any.
QString typeFromInterfaces();
// The backend's answer when it has one, the interfaces' otherwise.
QString currentType();

}  // namespace tw::plugins::connectivity
