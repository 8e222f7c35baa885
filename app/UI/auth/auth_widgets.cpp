#include "UI/auth/auth_widgets.h"

#include "l10n/auth_texts.h"
#include "state/registration_cells.h"
#include "ui_items/basics/my_button.h"
#include "ui_items/basics/my_terms_and_conditions.h"
#include "ui_items/form/my_text_form_field.h"
#include "ui_items/look.h"
#include "utils/console.h"

#include <QMouseEvent>
#include <QPainter>

namespace tw::auth_ui {

TextLink::TextLink(const QString& text, double units, std::function<void()> onTap, QWidget* parent)
    : kit::MyLabel(
          {.text = text, .color = style::primaryBlue, .fontSize = units, .fontFamily = kit::kMedium, .underline = true},
          parent),
      onTap_(std::move(onTap)) {
    makePressable(this);
}

void TextLink::press() {
    if (onTap_) onTap_();
}

void TextLink::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) press();
}

kit::MyLabel* label(const QString& text, const QString& family, double units, const QColor& colour,
                    Qt::Alignment alignment, QWidget* parent) {
    return new kit::MyLabel(
        {.text = text, .textAlign = alignment, .color = colour, .fontSize = units, .fontFamily = family}, parent);
}

void snack(QWidget* context, const QString& text, ui::SnackKind kind) { ui::showSnackBar(context, text, kind); }

void snack(QWidget* context, const l10n::TextPair& text, ui::SnackKind kind) { snack(context, kit::text(text), kind); }

kit::FieldValidator lengthValidator(std::function<bool(qsizetype)> accepts, QString* accepted) {
    return [accepts = std::move(accepts), accepted](const QString& text) -> std::optional<QString> {
        if (!accepts(text.size())) {
            console::printLine(QStringLiteral("erro dialog"));
            return QString();
        }
        *accepted = text;
        return std::nullopt;
    };
}

QString attemptsLeftText(int left) {
    return kit::text(l10n::auth::kAttemptsBefore) + QLatin1Char(' ') + QString::number(left) + QLatin1Char(' ') +
           kit::text(l10n::auth::kAttemptsAfter);
}

kit::MyTextFormField* pinField(const QString& label, const QString& hint, kit::FieldValidator validator,
                               state::Store& store, QWidget* parent) {
    auto* field = new kit::MyTextFormField({.variant = kit::PinField,
                                            .labelText = label,
                                            .hintText = hint,
                                            .keyboardType = kit::KeyboardType::Number,
                                            .hasVisibilityToggle = true,
                                            .visibilityCell = &cells::isPasswordVisibleExample,
                                            .validator = std::move(validator)},
                                           store, parent);
    field->setMinimumHeight(kit::px(70));
    return field;
}

kit::MyButton* authorizeButton(state::Store& store, std::function<void()> onPressed, QWidget* parent) {
    auto* button = new kit::MyButton({.variant = kit::ButtonVariant::FilledLoading,
                                      .text = kit::text(l10n::auth::kAuthorizeApp).toUpper(),
                                      .onPressed = std::move(onPressed)},
                                     &store, parent);
    button->setObjectName(QStringLiteral("authorizeButton"));
    return button;
}

QWidget* termsLine(int variant, QWidget* parent) {
    return new kit::MyTermsAndConditions(
        {.variant = variant, .termsUrl = kit::legalNoticesUrl(), .privacyUrl = kit::dataProtectionUrl()}, parent);
}

Switch::Switch(const QString& label, QWidget* parent) : QCheckBox(parent) {
    setAccessibleName(label);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
}

QSize Switch::sizeHint() const { return {kit::px(44), kit::px(24)}; }

void Switch::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF track = QRectF(rect()).adjusted(2, 4, -2, -4);
    QColor trackColour = isChecked() ? style::primaryBlue : style::neutral6;
    trackColour.setAlpha(isChecked() ? 110 : 255);
    painter.setPen(Qt::NoPen);
    painter.setBrush(trackColour);
    painter.drawRoundedRect(track, track.height() / 2, track.height() / 2);
    const double diameter = height() - 2;
    const double x = isChecked() ? width() - diameter - 1 : 1;
    painter.setBrush(isChecked() ? style::primaryBlue : style::neutral11);
    painter.setPen(QPen(style::neutral6, isChecked() ? 0 : 1));
    painter.drawEllipse(QRectF(x, 1, diameter, diameter));
}

}  // namespace tw::auth_ui
