// Sizes scaled from the design size 360 x 690: a size in scaled units is multiplied by the
// smaller of (window width / 360) and (max(window height, 700) / 690). The window is the
// current AppHost's area (1.0 before any host exists).
#pragma once

#include <QFont>
#include <QSize>

namespace tw::ui {

inline constexpr double kDesignWidth = 360;
inline constexpr double kDesignHeight = 690;

double scaleFactorFor(const QSize& window);
double scaleFactor();
// A length in scaled units, in logical pixels.
double scaled(double units);
// The same, rounded to whole pixels (at least 1 for a positive size).
int scaledPx(double units);
// A font of the given family whose pixel size is the given scaled units.
QFont scaledFont(const QString& family, double units);
// A font whose pixel size is not scaled.
QFont unscaledFont(const QString& family, double pixels);

}  // namespace tw::ui
