// The application's asset files (fonts, images), in the folder the engine gives at start-up.
#pragma once

#include <QPixmap>
#include <QSize>
#include <QString>

namespace tw::style {

void setAssetsRoot(const QString& folder);
QString assetPath(const QString& relative);
// The image; a null pixmap when it can't be read.
QPixmap assetImage(const QString& relative);
// The image scaled to cover size (its shape kept, what overflows cut at the right and bottom), as
// the splash shows its logo. Decoding and scaling cost the first frame several milliseconds, so the
// result is kept in the user's cache folder and read back while the asset and the size stay the
// same. A null pixmap when the asset can't be read.
QPixmap coveringAssetImage(const QString& relative, QSize size);

}  // namespace tw::style
