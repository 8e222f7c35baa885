#include "UI/bottomNavigation/tab_bar.h"

#include "UI/bottomNavigation/shell_icons.h"
#include "UI/bottomNavigation/tabs.h"
#include "l10n/app_localizations.h"
#include "style/general_style.h"

#include "toolkit/scale.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QToolButton>

namespace tw {

TabBar::TabBar(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("TabBar"));
    setFixedHeight(ui::scaledPx(88));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, ui::scaledPx(1), 0, 0);
    layout->setSpacing(0);
    for (int index = 0; index < int(kTabs.size()); ++index) {
        auto* item = new QToolButton(this);
        item->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        item->setAutoRaise(true);
        item->setFocusPolicy(Qt::TabFocus);
        item->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        item->setIconSize(QSize(ui::scaledPx(35), ui::scaledPx(35)));
        item->setFont(style::font(style::Face::SemiBold, 10));
        connect(item, &QToolButton::clicked, this, [this, index] { Q_EMIT tapped(index); });
        layout->addWidget(item);
        items_.push_back(item);
    }
    retranslate();
    restyle();
}

void TabBar::setCurrentIndex(int index) {
    if (index == current_) return;
    current_ = index;
    restyle();
}

void TabBar::retranslate() {
    for (size_t i = 0; i < items_.size(); ++i)
        items_[i]->setText(AppLocalizations::of().text(kTabs[i].label).toUpper());
}

void TabBar::restyle() {
    for (size_t i = 0; i < items_.size(); ++i) {
        const QColor color = int(i) == current_ ? style::primaryBlue : style::neutral5;
        items_[i]->setIcon(shellIcon(kTabs[i].icon, color, ui::scaledPx(35)));
        items_[i]->setStyleSheet(QStringLiteral("QToolButton { color: %1; border: none; }").arg(color.name()));
    }
}

void TabBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // A white bar under a thin top border.
    painter.fillRect(rect(), style::neutral11);
    painter.fillRect(QRect(0, 0, width(), ui::scaledPx(1)), style::primaryBlue);
}

}  // namespace tw
