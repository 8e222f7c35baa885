#include "style/general_style.h"

#include "style/assets.h"

#include "toolkit/scale.h"
#include "utils/console.h"

#include <QFontDatabase>
#include <QWidget>

namespace tw::style {

namespace {
// The files register one family, "Montserrat", with three weights.
const QString kFamily = QStringLiteral("Montserrat");

QFont::Weight weightOf(Face face) {
    switch (face) {
    case Face::Medium: return QFont::Medium;
    case Face::SemiBold: return QFont::DemiBold;
    case Face::Regular: break;
    }
    return QFont::Normal;
}
}  // namespace

QFont font(Face face, double units) { return unscaledFont(face, ui::scaled(units)); }

QFont unscaledFont(Face face, double pixels) {
    QFont result = ui::unscaledFont(kFamily, pixels);
    result.setWeight(weightOf(face));
    return result;
}

bool loadFonts() {
    static const bool loaded = [] {
        bool all = true;
        for (const char* file : {"Montserrat-Regular.ttf", "Montserrat-Medium.ttf", "Montserrat-SemiBold.ttf"}) {
            const QString path = assetPath(QStringLiteral("fonts/") + QString::fromLatin1(file));
            if (QFontDatabase::addApplicationFont(path) < 0) {
                console::printLine(QStringLiteral("Font not loaded: ") + path);
                all = false;
            }
        }
        return all;
    }();
    return loaded;
}

void fillBackground(QWidget* widget, const QColor& background, std::optional<QColor> text) {
    widget->setAutoFillBackground(true);
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, background);
    if (text) palette.setColor(QPalette::WindowText, *text);
    widget->setPalette(palette);
}

}  // namespace tw::style
