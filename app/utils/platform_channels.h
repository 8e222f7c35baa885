#pragma once

#include "tw/method_channel.h"
#include "tw_channels.h"

#include <QLatin1StringView>

#include <QCoro/QCoroTask>

namespace tw::platform {

// Attaches the application to the engine's messenger: once at start-up, or by a test.
void attach(TwMessengerRef messenger);
TwMessengerRef messenger();

// The channel of a platform component (names in tw_channels.h), made once and kept.
const MethodChannel& channel(QLatin1StringView name);

// Asks the permissions component for storage access: true only when it is granted; a failed
// request counts as refused.
QCoro::Task<bool> storageGranted();

}  // namespace tw::platform
