#include "toolkit/scale.h"

#include "toolkit/app_host.h"

#include <algorithm>
#include <cmath>

namespace tw::ui {

double scaleFactorFor(const QSize& window) {
    if (window.isEmpty()) return 1.0;
    return std::min(window.width() / kDesignWidth, std::max(window.height(), 700) / kDesignHeight);
}

double scaleFactor() {
    const AppHost* host = AppHost::current();
    return host ? scaleFactorFor(host->size()) : 1.0;
}

double scaled(double units) { return units * scaleFactor(); }

int scaledPx(double units) {
    const int pixels = int(std::lround(scaled(units)));
    return units > 0 ? std::max(pixels, 1) : pixels;
}

QFont scaledFont(const QString& family, double units) { return unscaledFont(family, scaled(units)); }

QFont unscaledFont(const QString& family, double pixels) {
    QFont font(family);
    font.setPixelSize(std::max(1, int(std::lround(pixels))));
    return font;
}

}  // namespace tw::ui
