#include "ui_items/sheets/filter_sheet_parts.h"

#include "l10n/ui_items_texts.h"
#include "ui_items/basics/icon_button.h"
#include "ui_items/basics/my_label.h"
#include "ui_items/form/pickers.h"
#include "ui_items/look.h"
#include "utils/convert.h"

#include <QHBoxLayout>
#include <QMouseEvent>

namespace tw::kit {

namespace {

void fill(QLineEdit* field) {
    field->setFont(face(kMedium, 14));
    field->setMinimumHeight(px(48));
    QPalette colours = field->palette();
    colours.setColor(QPalette::Base, style::secondaryWhite);
    field->setPalette(colours);
}

}  // namespace

MyLabel* filterSectionTitle(const l10n::TextPair& title) {
    return new MyLabel({.text = text(title), .color = style::neutral2, .fontSize = 16, .fontFamily = kSemiBold});
}

QLineEdit* ownershipField(const std::shared_ptr<state::TextController>& controller,
                          std::function<void(const QString&)> onEdited, QWidget* parent) {
    auto* field = new QLineEdit(parent);
    fill(field);
    field->setPlaceholderText(text(l10n::kit::kOwnershipHint));
    field->setAccessibleName(text(l10n::kit::kOwnership));
    field->setText(controller->text());
    QObject::connect(controller.get(), &state::TextController::textChanged, field, [field](const QString& value) {
        if (field->text() != value) field->setText(value);
    });
    QObject::connect(field, &QLineEdit::textEdited, field,
                     [controller, onEdited = std::move(onEdited)](const QString& value) {
                         controller->setText(value);
                         onEdited(value);
                     });
    return field;
}

DateFilterField::DateFilterField(const state::Cell<state::OptionalDate>& date, state::Store& store,
                                 const l10n::TextPair& name, std::function<void(QDate)> onPicked, QWidget* parent)
    : QLineEdit(parent), date_(date), store_(store), onPicked_(std::move(onPicked)) {
    fill(this);
    setReadOnly(true);
    setAccessibleName(kit::text(name));
    auto* calendar = new IconButton({.icon = Icon::Calendar, .colour = style::primaryBlue}, this);
    connect(calendar, &QAbstractButton::clicked, this, &DateFilterField::openPicker);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, px(8), 0);
    row->addStretch(1);
    row->addWidget(calendar);
    store_.watch(date_, this, [this] { showDate(); });
    showDate();
}

void DateFilterField::showDate() {
    const auto& day = store_.read(date_);
    setPlaceholderText(day ? MyConvert::formatDateSlash(day) : QStringLiteral("dd/mm/yyyy"));
}

void DateFilterField::openPicker() {
    const auto& chosen = store_.read(date_);
    const DatePickerRange range{chosen ? chosen->date() : QDate::currentDate(), QDate(1900, 1, 1), QDate(2100, 1, 1)};
    openDatePicker(this, range, [this](QDate day) { pick(day); });
}

void DateFilterField::mouseReleaseEvent(QMouseEvent* event) {
    QLineEdit::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton) openPicker();
}

}  // namespace tw::kit
