#include "UI/navigationDrawer/settings/setting_page_parts.h"

#include "UI/bottomNavigation/nav_bar.h"
#include "style/general_style.h"
#include "ui_items/look.h"

#include <QLabel>
#include <QVBoxLayout>

namespace tw::settings {

QLabel* plainText(QWidget* parent, style::Face face, double size, const QColor& colour) {
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setFont(style::font(face, size));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    return label;
}

QVBoxLayout* settingPageColumn(QWidget* page, state::Store& store) {
    auto* outer = new QVBoxLayout(page);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(new NavBar(store, {}, page));
    auto* column = new QVBoxLayout;
    column->setContentsMargins(kit::px(16), kit::px(24), kit::px(16), kit::px(16));
    column->setSpacing(kit::px(24));
    outer->addLayout(column, 1);
    return column;
}

QLabel* pageHeading(QWidget* parent) { return plainText(parent, style::Face::SemiBold, 16, style::neutral4); }
QLabel* pageNote(QWidget* parent) { return plainText(parent, style::Face::Regular, 14, style::neutral5); }

}  // namespace tw::settings
