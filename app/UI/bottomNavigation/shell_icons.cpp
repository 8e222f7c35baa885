#include "UI/bottomNavigation/shell_icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace tw {

namespace {
// Draws the icon in a 24 x 24 box.
void draw(QPainter& p, ShellIcon icon) {
    switch (icon) {
    case ShellIcon::Menu:
        for (int y : {6, 12, 18}) p.drawLine(QPointF(3, y), QPointF(21, y));
        break;
    case ShellIcon::Bell: {
        QPainterPath bell;
        bell.moveTo(5, 17);
        bell.lineTo(19, 17);
        bell.cubicTo(17, 15, 17.5, 12, 17.5, 10);
        bell.cubicTo(17.5, 6.5, 15, 4, 12, 4);
        bell.cubicTo(9, 4, 6.5, 6.5, 6.5, 10);
        bell.cubicTo(6.5, 12, 7, 15, 5, 17);
        p.drawPath(bell);
        p.drawArc(QRectF(10, 17.5, 4, 3), 180 * 16, 180 * 16);
        break;
    }
    case ShellIcon::Back:
        p.drawLine(QPointF(4, 12), QPointF(20, 12));
        p.drawLine(QPointF(4, 12), QPointF(11, 5));
        p.drawLine(QPointF(4, 12), QPointF(11, 19));
        break;
    case ShellIcon::Close:
        p.drawLine(QPointF(5, 5), QPointF(19, 19));
        p.drawLine(QPointF(19, 5), QPointF(5, 19));
        break;
    case ShellIcon::List:
        for (int y : {6, 12, 18}) {
            p.drawPoint(QPointF(4, y));
            p.drawLine(QPointF(8, y), QPointF(21, y));
        }
        break;
    case ShellIcon::Books:
        p.drawRect(QRectF(3, 7, 4, 14));
        p.drawRect(QRectF(9, 4, 12, 14));
        p.drawLine(QPointF(12, 8), QPointF(18, 8));
        p.drawLine(QPointF(12, 11), QPointF(18, 11));
        break;
    case ShellIcon::Person:
        p.drawEllipse(QRectF(8, 3, 8, 8));
        p.drawArc(QRectF(4, 13, 16, 14), 0, 180 * 16);
        break;
    case ShellIcon::People:
        p.drawEllipse(QRectF(3, 5, 7, 7));
        p.drawEllipse(QRectF(14, 5, 7, 7));
        p.drawArc(QRectF(1, 14, 11, 10), 0, 180 * 16);
        p.drawArc(QRectF(12, 14, 11, 10), 0, 180 * 16);
        break;
    case ShellIcon::Boat: {
        QPainterPath hull;
        hull.moveTo(2, 15);
        hull.lineTo(22, 15);
        hull.lineTo(18, 20);
        hull.lineTo(6, 20);
        hull.closeSubpath();
        p.drawPath(hull);
        p.drawLine(QPointF(12, 3), QPointF(12, 15));
        p.drawLine(QPointF(12, 4), QPointF(19, 12));
        p.drawLine(QPointF(19, 12), QPointF(12, 12));
        break;
    }
    case ShellIcon::Assignment:
        p.drawRect(QRectF(5, 4, 14, 17));
        for (int y : {9, 13, 17}) p.drawLine(QPointF(8, y), QPointF(16, y));
        break;
    case ShellIcon::Settings:
        p.drawEllipse(QRectF(8.5, 8.5, 7, 7));
        for (int angle = 0; angle < 360; angle += 45) {
            p.save();
            p.translate(12, 12);
            p.rotate(angle);
            p.drawLine(QPointF(0, -6), QPointF(0, -9));
            p.restore();
        }
        break;
    case ShellIcon::Help:
        p.drawEllipse(QRectF(3, 3, 18, 18));
        p.drawArc(QRectF(9, 7, 6, 6), -90 * 16, 270 * 16);
        p.drawLine(QPointF(12, 13), QPointF(12, 15));
        p.drawPoint(QPointF(12, 17.5));
        break;
    }
}
}  // namespace

QIcon shellIcon(ShellIcon icon, const QColor& color, int size) {
    const qreal ratio = 2.0;  // sharp on high-density screens too
    QPixmap pixmap(QSize(size, size) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size / 24.0, size / 24.0);
    QPen pen(color, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(pen);
    draw(painter, icon);
    return QIcon(pixmap);
}

}  // namespace tw
