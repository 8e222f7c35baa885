// The channel of the application's QR codes' component (app/qr): a library of the application
// itself, not a platform component, which the program loads when this channel is first used.
//    "load" -> null, once the component is there.
#pragma once

#include <QLatin1StringView>

namespace tw::channels {

inline constexpr QLatin1StringView kQrCode{"tidewatch/qr_code"};

}  // namespace tw::channels
