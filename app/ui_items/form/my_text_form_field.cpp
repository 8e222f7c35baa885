#include "ui_items/form/my_text_form_field.h"

#include "l10n/ui_items_texts.h"
#include "state/registration_cells.h"
#include "ui_items/basics/icon_button.h"
#include "ui_items/form/form_ui_model.h"
#include "ui_items/form/pickers.h"
#include "ui_items/look.h"
#include "ui_items/services/feature_services.h"
#include "utils/validators.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>

namespace tw::kit {

namespace {

bool validatesOnEachChange(int variant) {
    return variant != DateField && variant != TimeField && variant != ReadOnlyField;
}
bool readOnly(int variant) { return variant == DateField || variant == TimeField || variant == ReadOnlyField; }
bool usesController(int variant) {
    return variant == NifField || variant == DateField || variant == TimeField || variant == CoordinateField ||
           variant == QuantityField;
}
bool canHide(int variant) { return variant == GeneralField || variant == PinField; }

Qt::InputMethodHints hintsFor(KeyboardType type) {
    switch (type) {
    case KeyboardType::Number: return Qt::ImhDigitsOnly;
    case KeyboardType::Email: return Qt::ImhEmailCharactersOnly;
    case KeyboardType::Text: break;
    }
    return Qt::ImhNone;
}

}  // namespace

std::optional<QString> validateNifText(const QString& text) {
    if (text.isEmpty()) return QString::fromUtf8(l10n::kit::kNifRequired.pt);
    if (Validators::validateNIF(text)) return std::nullopt;
    return QString::fromUtf8(l10n::kit::kNifInvalid.pt);
}

QString acceptedText(int variant, const QString& typed) {
    QString kept;
    kept.reserve(typed.size());
    for (const QChar c : typed) {
        if ((variant == NifField || variant == PinField) && !(c >= QLatin1Char('0') && c <= QLatin1Char('9'))) continue;
        if (variant == QuantityField && c == QLatin1Char('-')) continue;
        kept.append(c);
    }
    return kept;
}

MyTextFormField::MyTextFormField(MyTextFormFieldFields fields, state::Store& store, QWidget* parent)
    : FormField(parent), fields_(std::move(fields)), store_(store) {
    if (isEmptyVariant()) {
        setFixedSize(0, 0);
        hide();
        return;
    }
    buildFrame(fields_.labelText, fields_.variant == QuantityField);
    if (fields_.variant == NifField) {
        label()->setFont(face(kRegular, 16));
        QPalette colours = label()->palette();
        colours.setColor(QPalette::WindowText, style::neutral5);
        label()->setPalette(colours);
    }
    buildEditor();
    if (fields_.hasVisibilityToggle && fields_.visibilityCell && canHide(fields_.variant)) {
        store_.set(*fields_.visibilityCell, false);
        store_.watch(*fields_.visibilityCell, this, [this] { followVisibility(); });
        store_.watch(cells::isPasswordVisibleExample, this, [this] { followVisibility(); });
    }
    followVisibility();
}

bool MyTextFormField::isEmptyVariant() const { return fields_.variant < GeneralField || fields_.variant > PinField; }

void MyTextFormField::buildEditor() {
    const int variant = fields_.variant;
    auto* row = new QHBoxLayout(box());
    row->setContentsMargins(px(12), 0, variant == IconButtonField ? px(8) : px(12), 0);
    edit_ = new QLineEdit(box());
    edit_->setFrame(false);
    edit_->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; lineedit-password-character: 9679; }"));
    edit_->setFont(face(kRegular, 16));
    edit_->setInputMethodHints(hintsFor(fields_.keyboardType));
    edit_->setAccessibleName(fields_.labelText);
    edit_->setReadOnly(readOnly(variant));
    const bool alwaysUsable = variant == DateField || variant == TimeField;
    edit_->setEnabled(alwaysUsable || fields_.enabled);
    box()->setFilled(fields_.enabled);
    if (variant == DateField || variant == TimeField) {
        // The pickers' own theme: neutral5 for the cursor and the focus.
        QPalette colours = edit_->palette();
        colours.setColor(QPalette::Highlight, style::neutral5);
        edit_->setPalette(colours);
    }
    QPalette hint = edit_->palette();
    hint.setColor(QPalette::PlaceholderText,
                  variant == ReadOnlyField && fields_.hintColor.isValid() ? fields_.hintColor : style::neutral5);
    edit_->setPalette(hint);
    const QString placeholder = fields_.hintText.value_or(variant == NifField ? fields_.labelText : QString());
    edit_->setPlaceholderText(placeholder);

    if (usesController(variant) && fields_.controller) {
        edit_->setText(fields_.controller->text());
        connect(fields_.controller.get(), &state::TextController::textChanged, edit_, [this](const QString& text) {
            if (edit_->text() != text) edit_->setText(text);
            if (fields_.variant == NifField) label()->setVisible(edit_->hasFocus() || !text.isEmpty());
        });
    } else if (variant != ReadOnlyField && fields_.initialValue) {
        edit_->setText(*fields_.initialValue);
    }
    connect(edit_, &QLineEdit::textEdited, this, &MyTextFormField::onEdited);
    row->addWidget(edit_, 1);

    IconButtonLook look{.colour = style::neutral5};
    switch (variant) {
    case GeneralField:
    case PinField:
        if (fields_.hasVisibilityToggle && fields_.visibilityCell) look.icon = Icon::EyeOff;
        break;
    case DateField: look.icon = Icon::Calendar; break;
    case TimeField: look.icon = Icon::Clock; break;
    case IconButtonField:
        look = {.icon = fields_.icon, .colour = style::neutral11, .square = style::primaryBlue, .squareUnits = 40};
        break;
    case ReadOnlyField: look.icon = Icon::Search; break;
    default: break;
    }
    if (look.icon != Icon::None) {
        trailing_ = new IconButton(look, box());
        trailing_->setEnabled(variant == DateField || variant == TimeField || fields_.enabled);
        row->addWidget(trailing_);
        connect(trailing_, &QAbstractButton::clicked, this, [this] {
            if (fields_.variant == IconButtonField) {
                if (fields_.onIconTap) fields_.onIconTap();
            } else if (fields_.variant == GeneralField || fields_.variant == PinField) {
                FormUiImp().setPasswordVisibility(store_, *fields_.visibilityCell);
            } else {
                activate();
            }
        });
    }
    if (readOnly(variant)) {
        edit_->installEventFilter(this);
        edit_->setCursor(Qt::PointingHandCursor);
    }
    if (variant == NifField) {
        edit_->installEventFilter(this);
        label()->setVisible(!edit_->text().isEmpty());
    }
}

QString MyTextFormField::text() const { return edit_ ? edit_->text() : QString(); }

bool MyTextFormField::hidesText() const {
    return fields_.hasVisibilityToggle && fields_.visibilityCell && canHide(fields_.variant) &&
           !store_.read(*fields_.visibilityCell);
}

void MyTextFormField::followVisibility() {
    if (!edit_) return;
    const bool hidden = hidesText();
    edit_->setEchoMode(hidden ? QLineEdit::Password : QLineEdit::Normal);
    if (trailing_ && canHide(fields_.variant)) trailing_->setSymbol(hidden ? Icon::EyeOff : Icon::Eye);
}

void MyTextFormField::onEdited(const QString& typed) {
    const QString kept = acceptedText(fields_.variant, typed);
    if (kept != typed) {
        const int cursor = edit_->cursorPosition();
        const int removedBefore = typed.left(cursor).size() - acceptedText(fields_.variant, typed.left(cursor)).size();
        edit_->setText(kept);
        edit_->setCursorPosition(cursor - removedBefore);
    }
    if (usesController(fields_.variant) && fields_.controller) fields_.controller->setText(kept);
    if (fields_.variant == QuantityField && fields_.onChanged) fields_.onChanged(kept);
    if (validatesOnEachChange(fields_.variant)) validate();
}

bool MyTextFormField::validate() {
    if (isEmptyVariant()) return true;
    if (fields_.variant == NifField) return applyValidator(validateNifText, text());
    return applyValidator(fields_.validator, text());
}

void MyTextFormField::save() {
    if (fields_.variant == NifField) {
        if (const auto& add = featureServices().addToListOfNifsToBeShared) add(store_, text());
    } else if (fields_.variant == QuantityField && fields_.onSaved) {
        fields_.onSaved(text());
    }
}

void MyTextFormField::activate() {
    switch (fields_.variant) {
    case DateField: pickDate(); break;
    case TimeField: pickTime(); break;
    case ReadOnlyField:
        if (fields_.onTap && fields_.enabled) fields_.onTap();
        break;
    default: break;
    }
}

void MyTextFormField::pickDate() {
    QPointer<MyTextFormField> self(this);
    openDatePicker(this, datePickerRange(lastPick_, QDate::currentDate()), [self](QDate date) {
        if (!self) return;
        self->lastPick_ = date;
        const QString text = date.toString(QStringLiteral("dd-MM-yyyy"));
        if (self->fields_.controller) self->fields_.controller->setText(text);
        else self->edit_->setText(text);
    });
}

void MyTextFormField::pickTime() {
    QPointer<MyTextFormField> self(this);
    openTimePicker(this, QTime::currentTime(), [self](QTime time) {
        if (!self) return;
        const QString text = QLocale(AppLocalizations::of().languageCode()).toString(time, QLocale::ShortFormat);
        if (self->fields_.controller) self->fields_.controller->setText(text);
        else self->edit_->setText(text);
    });
}

bool MyTextFormField::eventFilter(QObject* watched, QEvent* event) {
    if (watched == edit_) {
        if (fields_.variant == NifField && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
            label()->setVisible(event->type() == QEvent::FocusIn || !edit_->text().isEmpty());
        if (readOnly(fields_.variant) && event->type() == QEvent::MouseButtonRelease &&
            static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            activate();
            return true;
        }
    }
    return FormField::eventFilter(watched, event);
}

}  // namespace tw::kit
