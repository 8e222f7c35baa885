#include "ui_items/basics/small_components.h"

#include "l10n/ui_items_texts.h"
#include "ui_items/look.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace tw::kit {

namespace {
QFrame* line(QWidget* parent) {
    auto* rule = new QFrame(parent);
    rule->setFixedHeight(1);
    rule->setStyleSheet(QStringLiteral("background:%1;").arg(style::neutral5.name()));
    rule->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return rule;
}
}  // namespace

MySeparator::MySeparator(const QString& title, QWidget* parent) : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addSpacing(px(10));
    row->addWidget(line(this), 1);
    row->addSpacing(px(20));
    row->addWidget(
        new MyLabel({.text = title.toUpper(), .color = style::neutral5, .fontSize = 24, .fontFamily = kRegular}, this));
    row->addSpacing(px(20));
    row->addWidget(line(this), 1);
    row->addSpacing(px(10));
}

MyTileDivider::MyTileDivider(QWidget* parent) : QWidget(parent) {
    setFixedHeight(std::max(1, px(1)));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void MyTileDivider::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(QRect(px(15), 0, width() - 2 * px(15), height()), style::neutral5);
}

MyBulletPoint::MyBulletPoint(double level, double bulletSize, MyLabel* label, QWidget* parent) : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, px(15), 0, 0);
    row->setSpacing(0);
    row->addSpacing(px(10 * level));
    auto* bullet = new QLabel(QStringLiteral("•"), this);
    bullet->setFont(face(kRegular, bulletSize));
    bullet->setAlignment(Qt::AlignTop);
    row->addWidget(bullet, 0, Qt::AlignTop);
    row->addSpacing(px(10));
    label->setParent(this);
    row->addWidget(label, 1);
}

ChipLook chipLook(int variant) {
    using namespace style;
    switch (variant) {
    case RedChip: return {warningRed, neutral11, 72};
    case YellowChip: return {warningYellow, neutral1, 72};
    case GreenChip: return {warningGreen, neutral11, 72};
    case FittedGreyChip: return {neutral8, neutral4, 0, 24, 12, false};
    default: return {neutral8, neutral4, 216, 24, 12, true};
    }
}

MyChipsLabels::MyChipsLabels(int variant, const QString& text, QWidget* parent)
    : QWidget(parent), look_(chipLook(variant)), text_(text) {
    setAccessibleName(text);
    setFont(face(kSemiBold, look_.fontSize));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

namespace {
QString chipText(const QFontMetrics& metrics, const ChipLook& look, const QString& text) {
    if (!look.elided) return text;
    return metrics.elidedText(text, Qt::ElideRight, px(look.width) - px(8));
}
}  // namespace

void paintChip(QPainter& painter, const QRect& box, const ChipLook& look, const QString& text) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(face(kSemiBold, look.fontSize));
    painter.setPen(QPen(look.fill, 1));
    painter.setBrush(look.fill);
    const QRectF outline = QRectF(box).adjusted(0.5, 0.5, -0.5, -0.5);
    const double radius = std::min(20.0, outline.height() / 2);
    painter.drawRoundedRect(outline, radius, radius);
    painter.setPen(look.textColour);
    painter.drawText(box, Qt::AlignCenter, chipText(painter.fontMetrics(), look, text));
    painter.restore();
}

QString MyChipsLabels::shownText() const { return chipText(fontMetrics(), look_, text_); }

QSize MyChipsLabels::sizeHint() const {
    if (look_.width > 0) return {px(look_.width), px(look_.height)};
    return {fontMetrics().horizontalAdvance(text_) + 2 * px(10), fontMetrics().height() + 2 * px(2)};
}

void MyChipsLabels::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paintChip(painter, rect(), look_, text_);
}

RequestStateLook requestStateLook(int state) {
    if (state == 0) return {style::warningRed, text(l10n::kit::kRejected)};
    if (state == 1) return {style::warningYellow, text(l10n::kit::kPending)};
    return {style::warningGreen, text(l10n::kit::kAccepted)};
}

Dot::Dot(const QColor& colour, double units, QWidget* parent) : QWidget(parent), colour_(colour) {
    setFixedSize(px(units), px(units));
}

void Dot::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour_);
    painter.drawEllipse(QRectF(rect()));
}

MyExpandedTile::MyExpandedTile(int, int state, const QString& dateText, const QString& title, const QString& subtitle,
                               std::function<void()> onTap, QWidget* parent)
    : QWidget(parent), title_(title), onTap_(std::move(onTap)) {
    makePressable(this);
    const RequestStateLook look = requestStateLook(state);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(px(14), px(10), px(14), px(8));
    column->setSpacing(0);
    auto* top = new QHBoxLayout;
    top->addWidget(new Dot(look.colour, 12, this));
    top->addSpacing(px(10));
    const MyLabelFields small{.color = style::neutral5, .fontSize = 12, .fontFamily = kMedium};
    auto stateFields = small;
    stateFields.text = look.word;
    top->addWidget(new MyLabel(stateFields, this));
    top->addStretch(1);
    auto dateFields = small;
    dateFields.text = dateText;
    top->addWidget(new MyLabel(dateFields, this));
    column->addLayout(top);
    column->addSpacing(px(18));
    column->addWidget(new MyLabel({.text = title,
                                   .overflow = TextOverflow::Ellipsis,
                                   .color = style::primaryDarkBlue,
                                   .fontSize = 16,
                                   .fontFamily = kSemiBold,
                                   .maxLines = 2},
                                  this));
    column->addSpacing(px(14));
    column->addWidget(new MyLabel({.text = subtitle,
                                   .overflow = TextOverflow::Ellipsis,
                                   .color = style::primaryDarkBlue,
                                   .fontSize = 14,
                                   .fontFamily = kMedium,
                                   .maxLines = 2},
                                  this));
}

void MyExpandedTile::press() {
    if (onTap_) onTap_();
}

void MyExpandedTile::mouseReleaseEvent(QMouseEvent* event) {
    if (rect().contains(event->position().toPoint())) press();
}

}  // namespace tw::kit
