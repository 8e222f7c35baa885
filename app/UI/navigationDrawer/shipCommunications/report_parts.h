// What the two ship reports' forms share: the ship field that opens the ship picker, the contact
// person's switch and fields, the checks of their fields, and the confirmation after the PIN.
#pragma once

#include "l10n/text_pair.h"
#include "state/store.h"
#include "ui_items/form/form_field.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <functional>

namespace tw::auth_ui {
class Switch;
}
namespace tw::kit {
class MyLabel;
class MyTextFormField;
}  // namespace tw::kit

namespace tw::communications {

// A check of a report's field: a refused text shows the red border with no message and prints
// "erro dialog"; an accepted text is written to *accepted.
kit::FieldValidator checkedBy(std::function<bool(const QString&)> passes, QString* accepted);

// What one report's confirmation says: its console lines, the overlay while it stores and the
// snack once stored.
struct ConfirmationTexts {
    const char* startLine;
    const char* saveName;  // named in the console line of a failed store
    l10n::TextPair submitting;
    l10n::TextPair submitted;
};

// What a matching PIN runs for a report of the form cell: marks it confirmed (state 1, now as its
// communication date) and stores it with save, a pending one by completing its row. A report
// already confirmed and stored is not stored again. A failed store puts the marks back, so that
// another attempt stores it. state and date are the report's own fields, kept alive by the caller
// while this runs. Gives whether the report is stored.
QCoro::Task<bool> confirmReport(QWidget* screen, state::Store& store, qint64 id, int& state, QString& date,
                                ConfirmationTexts said, std::function<QCoro::Task<>()> save);

// Loads the user's ships and opens the ship picker over context; when the ships cannot be read,
// says so instead.
QCoro::Task<> openShipPicker(QWidget* context, state::Store& store);

// The read-only ship field: the chosen registration in black, or the grey placeholder while none
// is chosen; a tap opens the ship picker. Its check passes once a ship is chosen, and writes the
// registration to *accepted.
class ShipField : public QWidget {
    Q_OBJECT
public:
    ShipField(state::Store& store, QString* accepted, QWidget* parent = nullptr);
    kit::MyTextFormField* field() const { return field_; }

Q_SIGNALS:
    // The tap has been handled: the picker is open, or the failure shown.
    void pickerOpened();

private:
    QCoro::Task<> open();
    void redraw();

    state::Store& store_;
    kit::MyTextFormField* field_;
    bool opening_ = false;
};

// The contact person: a switch between the user ("O próprio", the default) and another person
// ("Outro"), and the name, phone and e-mail fields. For the user the fields show the account's
// own name, phone and e-mail, read-only; for another person they are editable and keep what was
// typed there, also across changes of the switch.
struct ContactTargets {
    QString* name;
    QString* phone;
    QString* email;
};

class ContactSection : public QWidget {
    Q_OBJECT
public:
    // switchCell holds the mode (false the user, true another person); setSwitch changes it.
    ContactSection(state::Store& store, const state::Cell<bool>& switchCell,
                   std::function<void(state::Store&, bool)> setSwitch, ContactTargets targets,
                   QWidget* parent = nullptr);

    auth_ui::Switch* modeSwitch() const { return switch_; }
    kit::MyTextFormField* nameField() const { return name_; }
    kit::MyTextFormField* phoneField() const { return phone_; }
    kit::MyTextFormField* emailField() const { return email_; }

Q_SIGNALS:
    // The account's own contact has been read and is shown.
    void ownContactLoaded();

private:
    QCoro::Task<> loadOwnContact();
    void follow();

    state::Store& store_;
    const state::Cell<bool>& switchCell_;
    auth_ui::Switch* switch_;
    kit::MyLabel* switchLabel_;
    kit::MyTextFormField* name_;
    kit::MyTextFormField* phone_;
    kit::MyTextFormField* email_;
    // What was typed for another person, by field.
    QString otherName_, otherPhone_, otherEmail_;
};

}  // namespace tw::communications
