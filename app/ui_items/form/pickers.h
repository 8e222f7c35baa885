// The date and time pickers of the form fields: a dialog over the window with a calendar or a
// time editor and the buttons Cancel and OK. Cancelling, or a tap outside, picks nothing.
#pragma once

#include <QDate>
#include <QTime>
#include <QWidget>

#include <functional>

class QCalendarWidget;
class QTimeEdit;

namespace tw::kit {

struct DatePickerRange {
    QDate initial, first, last;
};

// Where the date picker opens: on the last pick, else today; from 1 January 2015 to the later of
// 1 January 2025 and today, so that recent dates can still be entered.
DatePickerRange datePickerRange(const QDate& lastPick, const QDate& today);

class DatePickerPanel : public QWidget {
    Q_OBJECT
public:
    DatePickerPanel(const DatePickerRange& range, std::function<void(QDate)> onPicked, QWidget* parent = nullptr);
    QCalendarWidget* calendar() const { return calendar_; }
    // OK: hands the selected date on and closes.
    void confirm();

private:
    QCalendarWidget* calendar_;
    std::function<void(QDate)> onPicked_;
};

class TimePickerPanel : public QWidget {
    Q_OBJECT
public:
    TimePickerPanel(const QTime& initial, std::function<void(QTime)> onPicked, QWidget* parent = nullptr);
    QTimeEdit* editor() const { return editor_; }
    void confirm();

private:
    QTimeEdit* editor_;
    std::function<void(QTime)> onPicked_;
};

// Open the pickers over the window of context; onPicked runs only when the user confirms.
void openDatePicker(QWidget* context, const DatePickerRange& range, std::function<void(QDate)> onPicked);
void openTimePicker(QWidget* context, const QTime& initial, std::function<void(QTime)> onPicked);

}  // namespace tw::kit
