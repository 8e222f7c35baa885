#include "UI/navigationDrawer/synchronization/synchronization_item_phone.h"

#include "UI/navigationDrawer/synchronization/synchronization.h"
#include "ui_items/look.h"

#include <QGraphicsDropShadowEffect>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace tw::sync_hub {

QString badgeText(int count) {
    if (count == 0) return QString();
    return count > 999 ? QStringLiteral("999+") : QString::number(count);
}

Synchronization_Item_Phone::Synchronization_Item_Phone(kit::Icon icon, l10n::TextPair title, int count,
                                                       QString routeName, state::Store& store, QWidget* parent)
    : QWidget(parent), icon_(icon), title_(title), count_(count), routeName_(std::move(routeName)), store_(store) {
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(kit::px(120));
    // The card's elevation.
    auto* shadow = new QGraphicsDropShadowEffect(this);
    shadow->setBlurRadius(kit::px(8));
    shadow->setOffset(0, kit::px(2));
    shadow->setColor(QColor(0, 0, 0, 60));
    setGraphicsEffect(shadow);
    makePressable(this);
    retranslate();
    connect(&LanguageState::instance(), &LanguageState::changed, this, &Synchronization_Item_Phone::retranslate);
}

QString Synchronization_Item_Phone::shownTitle() const { return kit::text(title_).toUpper(); }

void Synchronization_Item_Phone::setCount(int count) {
    if (count == count_) return;
    count_ = count;
    retranslate();
}

void Synchronization_Item_Phone::retranslate() {
    // A screen reader reads the count with the title, as the badge shows it.
    setAccessibleDescription(badgeText(count_));
    update();
}

void Synchronization_Item_Phone::press() { tapSynchronizationTile(this, store_, routeName_); }

QSize Synchronization_Item_Phone::sizeHint() const { return {kit::px(160), kit::px(120)}; }

void Synchronization_Item_Phone::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) press();
}

void Synchronization_Item_Phone::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF card = QRectF(rect()).adjusted(kit::px(2), kit::px(2), -kit::px(2), -kit::px(4));
    QPainterPath shape;
    shape.addRoundedRect(card, kit::px(8), kit::px(8));
    painter.fillPath(shape, style::neutral11);

    const int pad = kit::px(12);
    const int symbol = kit::px(32);
    painter.drawPixmap(QPointF(card.left() + pad, card.top() + pad),
                       kit::iconPixmap(icon_, style::primaryBlue, symbol));

    const QString badge = badgeText(count_);
    if (!badge.isEmpty()) {
        const QFont font = kit::face(kit::kSemiBold, 11);
        const int diameter = std::max(kit::px(28), QFontMetrics(font).horizontalAdvance(badge) + kit::px(10));
        const QRectF circle(card.right() - pad - diameter, card.top() + pad, diameter, kit::px(28));
        painter.setPen(Qt::NoPen);
        painter.setBrush(style::warningRed);
        painter.drawRoundedRect(circle, circle.height() / 2, circle.height() / 2);
        painter.setPen(Qt::white);
        painter.setFont(font);
        painter.drawText(circle, Qt::AlignCenter, badge);
    }

    const QFont titleFont = kit::face(kit::kSemiBold, 13);
    painter.setFont(titleFont);
    painter.setPen(style::primaryDarkBlue);
    const QRectF titleBox(card.left() + pad, card.bottom() - pad - 2 * QFontMetrics(titleFont).height(),
                          card.width() - 2 * pad, 2 * QFontMetrics(titleFont).height());
    painter.drawText(titleBox, Qt::AlignLeft | Qt::AlignBottom | Qt::TextWordWrap, shownTitle());
}

}  // namespace tw::sync_hub
