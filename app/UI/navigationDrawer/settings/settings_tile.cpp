#include "UI/navigationDrawer/settings/settings_tile.h"

#include "UI/bottomNavigation/nav_bar.h"
#include "UI/navigationDrawer/settings/setting_page_parts.h"
#include "ui_items/look.h"
#include "view_model/bottomNavigation/bottom_nav_model_imp.h"

#include "toolkit/navigator.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace tw::settings {

SettingsTile::SettingsTile(const QPixmap& icon, const QString& title, const QString& subtitle, QWidget* parent)
    : QWidget(parent),
      title_(plainText(this, style::Face::SemiBold, 14, style::neutral4)),
      subtitle_(plainText(this, style::Face::Regular, 14, style::neutral5)) {
    setAttribute(Qt::WA_StyledBackground, true);
    setObjectName(QStringLiteral("SettingsTile"));
    setStyleSheet(QStringLiteral("#SettingsTile { background: white; border-radius: 4px; }"));
    makePressable(this);
    auto* symbol = new QLabel(this);
    symbol->setPixmap(icon);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(kit::px(4));
    texts->addWidget(title_);
    texts->addWidget(subtitle_);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(kit::px(16), kit::px(16), kit::px(16), kit::px(16));
    row->setSpacing(kit::px(16));
    row->addWidget(symbol, 0, Qt::AlignVCenter);
    row->addLayout(texts, 1);
    setTitle(title);
    setSubtitle(subtitle);
}

void SettingsTile::setTitle(const QString& title) { title_->setText(title.toUpper()); }
void SettingsTile::setSubtitle(const QString& subtitle) {
    subtitle_->setText(subtitle);
    setAccessibleDescription(subtitle);
}
QString SettingsTile::title() const { return title_->text(); }
QString SettingsTile::subtitle() const { return subtitle_->text(); }

void SettingsTile::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) press();
    QWidget::mouseReleaseEvent(event);
}

void layOutTileHub(QWidget* hub, state::Store& store, std::initializer_list<SettingsTile*> tiles) {
    hub->setAutoFillBackground(true);
    auto* column = new QVBoxLayout(hub);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new NavBar(store, {}, hub));
    auto* cards = new QVBoxLayout;
    cards->setContentsMargins(kit::px(16), kit::px(16), kit::px(16), kit::px(16));
    cards->setSpacing(kit::px(12));
    for (auto* tile : tiles) cards->addWidget(tile);
    cards->addStretch(1);
    column->addLayout(cards, 1);
}

void openFromHub(QWidget* hub, state::Store& store, const QString& title, QWidget* page) {
    BottomNavModelImp navigation;
    navigation.setTitle(store, title);
    navigation.incrementAppLayer(store);
    if (auto* navigator = ui::Navigator::of(hub)) navigator->push(page);
    else delete page;
}

}  // namespace tw::settings
