#include "ui_items/overlay/my_overlay.h"

#include "l10n/ui_items_texts.h"
#include "ui_items/look.h"

#include <QGraphicsBlurEffect>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QPainter>

namespace tw::kit {

namespace {
constexpr int kSpinner = 36;
constexpr int kGap = 20;
constexpr int kPenWidth = 4;
const QColor kDim(0, 0, 0, 26);
}  // namespace

QString overlayLine(const MyOverlayFields& fields, int done) {
    const QString counts = QString::number(done) + QLatin1Char('/') + QString::number(fields.total);
    switch (fields.kind) {
    case OverlayKind::ImportProgress:
        return done == 0 ? fields.textWhileZero : fields.countedText + QStringLiteral(": ") + counts;
    case OverlayKind::UpdateProgress:
        return done == 0 ? fields.textWhileZero : fields.text + QStringLiteral(": ") + counts;
    case OverlayKind::ShareProgress: return text(l10n::kit::kDocumentsShared) + QStringLiteral(": ") + counts;
    case OverlayKind::Progress: return fields.text + QStringLiteral(": ") + counts;
    case OverlayKind::ProgressOfTotal:
        return fields.text + QStringLiteral(": ") + QString::number(done) + QStringLiteral(" /") +
               QString::number(fields.total);
    default: return fields.text;
    }
}

MyOverlay::MyOverlay(MyOverlayFields fields, state::Store& store, QWidget* parent)
    : QWidget(parent), fields_(std::move(fields)), store_(store) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setAccessibleName(line());
    if (counts() && fields_.counterCell)
        store_.watch(*fields_.counterCell, this, [this] {
            setAccessibleName(line());
            update(lineRect());
        });
    startTimer(16);
}

QString MyOverlay::line() const {
    return overlayLine(fields_, counts() && fields_.counterCell ? store_.read(*fields_.counterCell) : 0);
}

bool MyOverlay::counts() const {
    return fields_.kind >= OverlayKind::ImportProgress && fields_.kind <= OverlayKind::ProgressOfTotal;
}

bool MyOverlay::scaledText() const {
    return fields_.kind < OverlayKind::ShareProgress || fields_.kind > OverlayKind::ProgressOfTotal;
}

QFont MyOverlay::lineFont() const {
    return scaledText() ? face(kMedium, 18) : style::unscaledFont(style::Face::Medium, 18);
}

QRectF MyOverlay::spinnerArc() const {
    const QFontMetrics metrics(lineFont());
    const int columnHeight = kGap + kSpinner + kGap + 12 + metrics.height();
    const int top = (height() - columnHeight) / 2;
    return QRectF(width() / 2.0 - kSpinner / 2.0, top + kGap, kSpinner, kSpinner);
}

QRect MyOverlay::lineRect() const {
    const QFontMetrics metrics(lineFont());
    return QRect(0, int(spinnerArc().bottom()) + kGap + 12, width(), metrics.height() * 3);
}

void MyOverlay::showEvent(QShowEvent*) {
    QWidget* host = window();
    if (parentWidget()) setGeometry(parentWidget()->rect());
    // A blurred copy of what the window shows under the overlay, taken once as the overlay appears.
    takingBackdrop_ = true;
    const QPixmap shot = host->grab();
    takingBackdrop_ = false;
    QGraphicsScene scene;
    auto* item = scene.addPixmap(shot);
    auto* blur = new QGraphicsBlurEffect;
    blur->setBlurRadius(5);
    item->setGraphicsEffect(blur);
    backdrop_ = QPixmap(shot.size());
    backdrop_.fill(Qt::transparent);
    QPainter painter(&backdrop_);
    scene.render(&painter, QRectF(), QRectF(shot.rect()));
    // Darkened once here rather than at every repaint: the same picture, as "over" is associative.
    painter.fillRect(backdrop_.rect(), kDim);
}

void MyOverlay::timerEvent(QTimerEvent*) {
    angle_ = (angle_ + 8) % 360;
    // The round caps of the pen reach half its width past the arc's box.
    update(spinnerArc().adjusted(-kPenWidth, -kPenWidth, kPenWidth, kPenWidth).toAlignedRect());
}

void MyOverlay::paintEvent(QPaintEvent*) {
    if (takingBackdrop_) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (!backdrop_.isNull()) painter.drawPixmap(rect(), backdrop_, backdrop_.rect());
    else painter.fillRect(rect(), kDim);
    painter.setPen(QPen(style::primaryBlue, kPenWidth, Qt::SolidLine, Qt::RoundCap));
    painter.drawArc(spinnerArc(), -angle_ * 16, 270 * 16);
    painter.setFont(lineFont());
    painter.setPen(style::neutral4);
    painter.drawText(lineRect(), Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, line());
}

}  // namespace tw::kit
