#include "ui_items/basics/my_button.h"

#include "state/registration_cells.h"
#include "style/assets.h"
#include "ui_items/basics/my_label.h"
#include "ui_items/look.h"

#include <QPainter>
#include <QPainterPath>
#include <QTimerEvent>

namespace tw::kit {

namespace {
const QColor kShadow(0, 0, 0, 60);
const QString kKeyImage = QStringLiteral("images/logo_key.png");
constexpr double kLabelPadding = 4;  // each side of the label, and above and below its lines
constexpr double kIconGap = 8;

// The image in one colour, keeping its shape (its alpha).
QPixmap tinted(const QPixmap& image, const QColor& colour, int side) {
    if (image.isNull()) return {};
    QPixmap result = image.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QPainter painter(&result);
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(result.rect(), colour);
    return result;
}
}  // namespace

ButtonLook buttonLook(ButtonVariant variant, bool enabled, bool chosen) {
    using namespace style;
    ButtonLook look;
    const QColor grey = neutral5;
    look.label = enabled ? QColor(primaryBlue) : grey;
    look.width = 120;
    look.height = 50;
    switch (variant) {
    case ButtonVariant::Filled:
    case ButtonVariant::FilledLoading:
        look.width = 125;
        look.fill = enabled ? QColor(primaryBlue) : QColor(neutral9);
        look.label = enabled ? QColor(neutral11) : grey;
        look.elevation = 3;
        break;
    case ButtonVariant::GreyOutlined:
        look.fill = neutral10;
        look.border = neutral6;
        break;
    case ButtonVariant::BlueOutlined:
        look.fill = secondaryWhite;
        look.border = primaryBlue;
        look.label = primaryBlue;  // blue also without an action
        break;
    case ButtonVariant::DarkText: look.label = enabled ? QColor(primaryDarkBlue) : grey; break;
    case ButtonVariant::Text: break;
    case ButtonVariant::KeyIcon:
        look.fill = secondaryWhite;
        look.elevation = 3;
        look.iconColour = primaryBlue;
        look.iconOnly = true;
        break;
    case ButtonVariant::IconOutlined:
    case ButtonVariant::IconRound:
        look.width = look.height = 0;
        look.iconOnly = true;
        look.marginY = 15;
        look.border = primaryBlue;
        look.radius = 5;
        look.iconColour = primaryBlue;
        if (variant == ButtonVariant::IconRound) {
            look.fill = primaryBlue;
            look.radius = 100;
            look.iconColour = secondaryWhite;
        }
        break;
    case ButtonVariant::Chip:
        look.width = 152;
        look.height = 36;
        look.fontSize = 12;
        look.upperCase = true;
        look.radius = 16;
        look.fill = chosen ? QColor(primaryBlue) : QColor(neutral8);
        look.label = look.iconColour = chosen ? QColor(neutral11) : QColor(neutral4);
        look.border = chosen ? QColor(primaryLightBlue) : QColor(neutral5);
        look.elevation = chosen ? 3 : 0;
        break;
    case ButtonVariant::OutlinedOnSheet:
        look.fill = modalBackgroundColor;  // 0xFFEBEFF5
        look.border = neutral6;
        break;
    case ButtonVariant::Outlined:
        look.fill = secondaryWhite;
        look.border = neutral6;
        break;
    case ButtonVariant::RaisedWithIcon:
        look.fill = secondaryWhite;
        look.elevation = 3;
        look.iconColour = primaryBlue;
        break;
    default: return ButtonLook{.empty = true};
    }
    return look;
}

MyButton::MyButton(MyButtonFields fields, state::Store* store, QWidget* parent)
    : QAbstractButton(parent), fields_(std::move(fields)), store_(store) {
    setText(fields_.text);
    setEnabled(bool(fields_.onPressed));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    if (look().empty) {
        hide();
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
        return;
    }
    // Named as shown: the label as drawn, else the symbol's name.
    if (!fields_.text.isEmpty()) setAccessibleName(shownText());
    else if (fields_.icon != Icon::None) setAccessibleName(iconName(fields_.icon));
    else if (fields_.variant == ButtonVariant::KeyIcon) setAccessibleName(iconName(Icon::Key));
    if (fields_.onPressed) connect(this, &QAbstractButton::clicked, this, [this] { fields_.onPressed(); });
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    if (store_ && fields_.variant == ButtonVariant::Chip && fields_.selectedCell)
        store_->watch(*fields_.selectedCell, this, [this] { update(); });
    if (store_ && fields_.variant == ButtonVariant::FilledLoading) {
        store_->watch(cells::isLoadingButton, this, [this] { followLoading(); });
        followLoading();
    }
}

void MyButton::setSymbol(Icon icon) {
    fields_.icon = icon;
    if (fields_.text.isEmpty()) setAccessibleName(iconName(icon));
    update();
}

ButtonLook MyButton::look() const { return buttonLook(fields_.variant, isEnabled(), isChosen()); }

bool MyButton::isChosen() const {
    return fields_.variant == ButtonVariant::Chip && store_ && fields_.selectedCell &&
           store_->read(*fields_.selectedCell);
}

bool MyButton::showsSpinner() const {
    return fields_.variant == ButtonVariant::FilledLoading && store_ && store_->read(cells::isLoadingButton);
}

QString MyButton::shownText() const { return look().upperCase ? fields_.text.toUpper() : fields_.text; }

void MyButton::followLoading() {
    if (showsSpinner() && !spinnerTimer_) spinnerTimer_ = startTimer(16);
    if (!showsSpinner() && spinnerTimer_) {
        killTimer(spinnerTimer_);
        spinnerTimer_ = 0;
    }
    update();
}

void MyButton::timerEvent(QTimerEvent* event) {
    // The button's own timers (the accessible click's release among them) stay the base class's.
    if (event->timerId() != spinnerTimer_) {
        QAbstractButton::timerEvent(event);
        return;
    }
    spinnerAngle_ = (spinnerAngle_ + 8) % 360;
    update();
}

int MyButton::labelWidth(int boxWidth) const {
    int width = boxWidth - 2 * px(kLabelPadding);
    if (fields_.icon != Icon::None) width -= px(24) + px(kIconGap);
    return std::max(1, width);
}

QStringList MyButton::labelLines(int boxWidth) const {
    return wrappedLines(shownText(), face(kSemiBold, look().fontSize), labelWidth(boxWidth));
}

bool MyButton::hasHeightForWidth() const {
    const ButtonLook l = look();
    return !l.empty && !l.iconOnly;
}

int MyButton::heightForWidth(int width) const {
    const ButtonLook l = look();
    if (l.empty) return 0;
    if (l.iconOnly) return sizeHint().height();
    const int lines = int(std::max<qsizetype>(1, labelLines(width - 2).size()));
    const int text = lines * QFontMetrics(face(kSemiBold, l.fontSize)).height() + 2 * px(kLabelPadding) + 2;
    return std::max(px(l.height), text) + 2 * px(l.marginY);
}

QSize MyButton::sizeHint() const {
    const ButtonLook l = look();
    if (l.empty) return {0, 0};
    if (l.width > 0) return {px(l.width), hasHeightForWidth() ? heightForWidth(px(l.width)) : px(l.height)};
    // Icon buttons fit the 24-unit icon with a little padding inside the box.
    const int side = px(24) + 2 * px(6);
    return {side, side + 2 * px(l.marginY)};
}

void MyButton::paintEvent(QPaintEvent*) {
    const ButtonLook l = look();
    if (l.empty) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QRectF box = QRectF(rect()).adjusted(1, 1 + px(l.marginY), -1, -1 - px(l.marginY));
    const double radius = l.radius == 100 ? box.height() / 2 : l.radius;
    if (l.elevation > 0 && l.fill.isValid()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(kShadow);
        painter.drawRoundedRect(box.translated(0, l.elevation / 2), radius, radius);
    }
    painter.setPen(l.border.isValid() ? QPen(l.border, px(l.borderWidth)) : QPen(Qt::NoPen));
    painter.setBrush(l.fill.isValid() ? QBrush(l.fill) : QBrush(Qt::NoBrush));
    painter.drawRoundedRect(box, radius, radius);
    if (hasFocus()) {
        painter.setPen(QPen(style::primaryLightBlue, 1, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(box.adjusted(2, 2, -2, -2), radius, radius);
    }

    if (showsSpinner()) {
        const double side = px(20);
        QRectF arc(box.center().x() - side / 2, box.center().y() - side / 2, side, side);
        painter.setPen(QPen(QColor(style::neutral11), px(3), Qt::SolidLine, Qt::RoundCap));
        painter.drawArc(arc, -spinnerAngle_ * 16, 270 * 16);
        return;
    }
    const int iconSize = px(fields_.variant == ButtonVariant::KeyIcon ? 28 : 24);
    const QPixmap icon = fields_.variant == ButtonVariant::KeyIcon
                             ? tinted(style::assetImage(kKeyImage), l.iconColour, iconSize)
                             : iconPixmap(fields_.icon, l.iconColour.isValid() ? l.iconColour : l.label, iconSize);
    if (l.iconOnly) {
        painter.drawPixmap(QPointF(box.center().x() - icon.width() / 2.0, box.center().y() - icon.height() / 2.0),
                           icon);
        return;
    }
    painter.setFont(face(kSemiBold, l.fontSize));
    const QStringList lines = labelLines(int(box.width()));
    const int lineHeight = painter.fontMetrics().height();
    int textWidth = 0;
    for (const QString& line : lines) textWidth = std::max(textWidth, painter.fontMetrics().horizontalAdvance(line));
    const bool withIcon = fields_.icon != Icon::None;
    const int gap = withIcon ? px(kIconGap) : 0;
    const int contentWidth = (withIcon ? iconSize + gap : 0) + textWidth;
    const double left = box.center().x() - contentWidth / 2.0;
    if (withIcon) painter.drawPixmap(QPointF(left, box.center().y() - iconSize / 2.0), icon);
    painter.setPen(l.label);
    const double textLeft = left + (withIcon ? iconSize + gap : 0);
    double y = box.center().y() - lines.size() * lineHeight / 2.0;
    for (const QString& line : lines) {
        painter.drawText(QRectF(textLeft, y, textWidth, lineHeight),
                         Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextDontClip, line);
        y += lineHeight;
    }
}

}  // namespace tw::kit
