#include "ui_items/form/form_field.h"

#include "ui_items/look.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace tw::kit {

FieldBox::FieldBox(QWidget* parent) : QWidget(parent) { setMinimumHeight(px(48)); }

void FieldBox::setFilled(bool enabledFill) {
    enabledFill_ = enabledFill;
    update();
}

void FieldBox::setError(bool error) {
    error_ = error;
    update();
}

QColor FieldBox::fill() const { return enabledFill_ ? style::neutral11 : style::neutral8; }

void FieldBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double border = ui::scaled(error_ ? 2 : 1);
    painter.setPen(QPen(error_ ? style::warningRed : style::neutral5, border));
    painter.setBrush(fill());
    painter.drawRoundedRect(QRectF(rect()).adjusted(border / 2, border / 2, -border / 2, -border / 2), 4, 4);
}

FormField::FormField(QWidget* parent) : QWidget(parent) {}

void FormField::buildFrame(const QString& labelText, bool errorWraps) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(px(4));
    label_ = new QLabel(labelText, this);
    label_->setTextFormat(Qt::PlainText);
    label_->setFont(face(kMedium, 16));
    QPalette labelColours = label_->palette();
    labelColours.setColor(QPalette::WindowText, style::neutral4);
    label_->setPalette(labelColours);
    label_->setVisible(!labelText.isEmpty());
    box_ = new FieldBox(this);
    error_ = new QLabel(this);
    error_->setTextFormat(Qt::PlainText);
    error_->setFont(face(kRegular, 12));
    error_->setWordWrap(errorWraps);
    QPalette errorColours = error_->palette();
    errorColours.setColor(QPalette::WindowText, style::warningRed);
    error_->setPalette(errorColours);
    error_->hide();
    column->addWidget(label_);
    column->addWidget(box_);
    column->addWidget(error_);
}

QString FormField::errorText() const { return error_ && error_->isVisibleTo(this) ? error_->text() : QString(); }

void FormField::showError(const std::optional<QString>& error) {
    error_->setText(error.value_or(QString()));
    error_->setVisible(error.has_value());
    box_->setError(error.has_value());
}

bool FormField::applyValidator(const FieldValidator& validator, const QString& text) {
    const std::optional<QString> error = validator ? validator(text) : std::nullopt;
    showError(error);
    return !error;
}

bool validateForm(const QWidget* form) {
    bool valid = true;
    for (FormField* field : form->findChildren<FormField*>()) valid = field->validate() && valid;
    return valid;
}

void saveForm(const QWidget* form) {
    for (FormField* field : form->findChildren<FormField*>()) field->save();
}

}  // namespace tw::kit
