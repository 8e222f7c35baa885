// The application's asset files (fonts, images), in the folder the engine gives at start-up.
#pragma once

#include <QPixmap>
#include <QString>

namespace tw::style {

void setAssetsRoot(const QString& folder);
QString assetPath(const QString& relative);
// The image; a null pixmap when it can't be read.
QPixmap assetImage(const QString& relative);

}  // namespace tw::style
