// The kit's access to the palette, the three faces, scaled sizes and the current language, so
// that every component reads them one way.
#pragma once

#include "l10n/app_localizations.h"
#include "style/general_style.h"
#include "toolkit/scale.h"

#include <QFont>
#include <QString>

class QLabel;
class QWidget;

namespace tw::kit {

inline const QString kRegular = QString::fromLatin1(style::kMontserratRegular);
inline const QString kMedium = QString::fromLatin1(style::kMontserratMedium);
inline const QString kSemiBold = QString::fromLatin1(style::kMontserratSemiBold);

// The text of the pair in the current language.
inline QString text(const l10n::TextPair& pair) { return AppLocalizations::of().text(pair); }

// One of the three faces, by its family name, at a size in scaled units.
QFont face(const QString& family, double units);
inline int px(double units) { return ui::scaledPx(units); }

// The centred, wrapped grey text that a list shows instead of its rows (loading, no rows, no match).
QLabel* centredText(QWidget* parent);

}  // namespace tw::kit
