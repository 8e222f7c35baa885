#include "ui_items/overlay/my_overlay.h"

#include "l10n/ui_items_texts.h"
#include "ui_items/look.h"

#include <QGraphicsBlurEffect>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QPainter>

namespace tw::kit {

QString overlayLine(const MyOverlayFields& fields, int done) {
    const QString counts = QString::number(done) + QLatin1Char('/') + QString::number(fields.total);
    switch (fields.variant) {
    case 0: return done == 0 ? fields.textWhileZero : fields.countedText + QStringLiteral(": ") + counts;
    case 1: return done == 0 ? fields.textWhileZero : fields.text + QStringLiteral(": ") + counts;
    case 2: return text(l10n::kit::kDocumentsShared) + QStringLiteral(": ") + counts;
    case 3: return fields.text + QStringLiteral(": ") + counts;
    case 4: return fields.text + QStringLiteral(": ") + QString::number(done) + QStringLiteral(" /") + QString::number(fields.total);
    default: return fields.text;
    }
}

MyOverlay::MyOverlay(MyOverlayFields fields, state::Store& store, QWidget* parent)
    : QWidget(parent), fields_(std::move(fields)), store_(store) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setAccessibleName(line());
    if (fields_.variant >= 0 && fields_.variant <= 4 && fields_.counterCell)
        store_.watch(*fields_.counterCell, this, [this] {
            setAccessibleName(line());
            update();
        });
    startTimer(16);
}

QString MyOverlay::line() const {
    const bool counted = fields_.variant >= 0 && fields_.variant <= 4;
    return overlayLine(fields_, counted && fields_.counterCell ? store_.read(*fields_.counterCell) : 0);
}

bool MyOverlay::scaledText() const { return fields_.variant < 2 || fields_.variant > 4; }

void MyOverlay::showEvent(QShowEvent*) {
    QWidget* host = window();
    if (parentWidget()) setGeometry(parentWidget()->rect());
    // A blurred copy of what the window shows, taken once as the overlay appears.
    const QPixmap shot = host->grab();
    QGraphicsScene scene;
    auto* item = scene.addPixmap(shot);
    auto* blur = new QGraphicsBlurEffect;
    blur->setBlurRadius(5);
    item->setGraphicsEffect(blur);
    backdrop_ = QPixmap(shot.size());
    backdrop_.fill(Qt::transparent);
    QPainter painter(&backdrop_);
    scene.render(&painter, QRectF(), QRectF(shot.rect()));
}

void MyOverlay::timerEvent(QTimerEvent*) {
    angle_ = (angle_ + 8) % 360;
    update();
}

void MyOverlay::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (!backdrop_.isNull()) painter.drawPixmap(rect(), backdrop_, backdrop_.rect());
    painter.fillRect(rect(), QColor(0, 0, 0, 26));
    const QFont font = scaledText() ? face(kMedium, 18) : style::unscaledFont(style::Face::Medium, 18);
    const QFontMetrics metrics(font);
    const int spinner = 36, gap = 20;
    const int columnHeight = gap + spinner + gap + 12 + metrics.height();
    const int top = (height() - columnHeight) / 2;
    const QRectF arc(width() / 2.0 - spinner / 2.0, top + gap, spinner, spinner);
    painter.setPen(QPen(style::primaryBlue, 4, Qt::SolidLine, Qt::RoundCap));
    painter.drawArc(arc, -angle_ * 16, 270 * 16);
    painter.setFont(font);
    painter.setPen(style::neutral4);
    painter.drawText(QRect(0, int(arc.bottom()) + gap + 12, width(), metrics.height() * 3), Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap,
                     line());
}

}  // namespace tw::kit
