#include "ui_items/form/pickers.h"

#include "l10n/ui_items_texts.h"
#include "toolkit/popup.h"
#include "ui_items/basics/my_button.h"
#include "ui_items/look.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace tw::kit {

namespace {

void closePicker(QWidget* panel) {
    if (auto* popup = ui::Popup::of(panel)) popup->dismiss();
}

// The row of Cancel and OK under a picker.
QHBoxLayout* pickerButtons(QWidget* panel, std::function<void()> onOk) {
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(new MyButton({.variant = ButtonVariant::DarkText,
                                 .text = AppLocalizations::of().cancel(),
                                 .onPressed = [panel] { closePicker(panel); }},
                                nullptr, panel));
    row->addWidget(
        new MyButton({.variant = ButtonVariant::DarkText, .text = QStringLiteral("OK"), .onPressed = std::move(onOk)},
                     nullptr, panel));
    return row;
}

}  // namespace

DatePickerRange datePickerRange(const QDate& lastPick, const QDate& today) {
    const QDate first(2015, 1, 1);
    const QDate last = std::max(QDate(2025, 1, 1), today);
    const QDate initial = lastPick.isValid() ? lastPick : today;
    return {std::clamp(initial, first, last), first, last};
}

DatePickerPanel::DatePickerPanel(const DatePickerRange& range, std::function<void(QDate)> onPicked, QWidget* parent)
    : QWidget(parent), calendar_(new QCalendarWidget(this)), onPicked_(std::move(onPicked)) {
    calendar_->setDateRange(range.first, range.last);
    calendar_->setSelectedDate(range.initial);
    calendar_->setGridVisible(false);
    calendar_->setFont(face(kRegular, 14));
    auto* column = new QVBoxLayout(this);
    column->addWidget(calendar_);
    column->addLayout(pickerButtons(this, [this] { confirm(); }));
}

void DatePickerPanel::confirm() {
    const QDate picked = calendar_->selectedDate();
    auto onPicked = onPicked_;
    closePicker(this);
    if (onPicked) onPicked(picked);
}

TimePickerPanel::TimePickerPanel(const QTime& initial, std::function<void(QTime)> onPicked, QWidget* parent)
    : QWidget(parent), editor_(new QTimeEdit(initial, this)), onPicked_(std::move(onPicked)) {
    editor_->setDisplayFormat(QStringLiteral("HH:mm"));
    editor_->setFont(face(kRegular, 24));
    editor_->setAccessibleName(text(l10n::kit::kTime));
    auto* column = new QVBoxLayout(this);
    column->addWidget(editor_);
    column->addLayout(pickerButtons(this, [this] { confirm(); }));
}

void TimePickerPanel::confirm() {
    const QTime picked = editor_->time();
    auto onPicked = onPicked_;
    closePicker(this);
    if (onPicked) onPicked(picked);
}

void openDatePicker(QWidget* context, const DatePickerRange& range, std::function<void(QDate)> onPicked) {
    ui::showDialog(context, new DatePickerPanel(range, std::move(onPicked)), {.dismissible = true});
}

void openTimePicker(QWidget* context, const QTime& initial, std::function<void(QTime)> onPicked) {
    ui::showDialog(context, new TimePickerPanel(initial, std::move(onPicked)), {.dismissible = true});
}

}  // namespace tw::kit
