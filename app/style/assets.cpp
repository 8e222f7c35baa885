#include "style/assets.h"

namespace tw::style {

namespace {
QString& root() {
    static QString folder;
    return folder;
}
}  // namespace

void setAssetsRoot(const QString& folder) { root() = folder; }

QString assetPath(const QString& relative) { return root() + QLatin1Char('/') + relative; }

QPixmap assetImage(const QString& relative) { return QPixmap(assetPath(relative)); }

}  // namespace tw::style
