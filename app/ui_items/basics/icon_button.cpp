#include "ui_items/basics/icon_button.h"

#include "ui_items/look.h"

#include <QPainter>

namespace tw::kit {

IconButton::IconButton(IconButtonLook look, QWidget* parent) : QAbstractButton(parent), look_(std::move(look)) {
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setSymbol(look_.icon);
}

void IconButton::setSymbol(Icon icon) {
    look_.icon = icon;
    setAccessibleName(iconName(icon));
    update();
}

QSize IconButton::sizeHint() const {
    const int side = px(std::max(look_.iconUnits, look_.squareUnits));
    return {side, side};
}

void IconButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (look_.square.isValid()) {
        const int side = px(look_.squareUnits);
        painter.setPen(Qt::NoPen);
        painter.setBrush(look_.square);
        const QRect square =
            QRect(QPoint(0, 0), QSize(side, side)).translated(rect().center() - QPoint(side / 2, side / 2));
        if (look_.round) painter.drawEllipse(square);
        else painter.drawRoundedRect(square, 4, 4);
    }
    const int side = px(look_.iconUnits);
    const QColor colour = isEnabled() ? look_.colour : style::neutral6;
    painter.drawPixmap(rect().center() - QPoint(side / 2, side / 2), iconPixmap(look_.icon, colour, side));
    if (hasFocus()) {
        painter.setPen(QPen(style::primaryLightBlue, 1, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

}  // namespace tw::kit
