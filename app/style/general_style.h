// The colour palette and the three type faces of the interface.
#pragma once

#include <QColor>
#include <QFont>
#include <QString>

#include <optional>

class QWidget;

namespace tw::style {

inline const QColor primaryBlue = QColor::fromRgba(0xFF0057B8);
inline const QColor primaryDarkBlue = QColor::fromRgba(0xFF003057);
inline const QColor primaryLightBlue = QColor::fromRgba(0xFF00B5E2);
inline const QColor secondaryLightBlue = QColor::fromRgba(0x0C0057B8);
inline const QColor secondaryWhite = QColor::fromRgba(0xFFFFFFFF);
inline const QColor neutral1 = QColor::fromRgba(0xFF000000);
inline const QColor neutral2 = QColor::fromRgba(0xFF20272B);
inline const QColor neutral4 = QColor::fromRgba(0xFF424242);
inline const QColor neutral5 = QColor::fromRgba(0xFF7D7D7D);
inline const QColor neutral6 = QColor::fromRgba(0xFFBDBDBD);
inline const QColor neutral7 = QColor::fromRgba(0xFFCCCCCC);
inline const QColor neutral8 = QColor::fromRgba(0xFFE4E7E8);
inline const QColor neutral9 = QColor::fromRgba(0xFFECEFF0);
inline const QColor neutral10 = QColor::fromRgba(0xFFF8F8F8);
inline const QColor neutral11 = QColor::fromRgba(0xFFFFFFFF);
inline const QColor warningRed = QColor::fromRgba(0xFFDC3545);
inline const QColor warningGreen = QColor::fromRgba(0xFF28A745);
inline const QColor warningYellow = QColor::fromRgba(0xFFFFC107);
inline const QColor modalBackgroundColor = QColor::fromRgba(0xFFEBEFF5);
inline const QColor infoBoxIconTextColor = QColor::fromRgba(0xFF0F829F);
inline const QColor infoBoxBlue = QColor::fromRgba(0xFFC9E3EC);

// The type faces, by the names the screens use.
enum class Face { Regular, Medium, SemiBold };
inline constexpr char kMontserratRegular[] = "Montserrat-Regular";
inline constexpr char kMontserratMedium[] = "Montserrat-Medium";
inline constexpr char kMontserratSemiBold[] = "Montserrat-SemiBold";

// The face at a size in scaled units (see tw::ui::scaled).
QFont font(Face face, double units);
// The face at a size in pixels that is not scaled.
QFont unscaledFont(Face face, double pixels);

// Loads the three font files from the assets folder, the first time only; false (with a console
// line) when one cannot be loaded, in which case the system's sans-serif face stands in.
bool loadFonts();

// Paints the widget's own background in a palette colour (and its text in another, if given).
void fillBackground(QWidget* widget, const QColor& background, std::optional<QColor> text = std::nullopt);

}  // namespace tw::style
