// The broken blue-box report: the ship, its position (typed, or the device's), the contact
// person and the replacement port. Submit hands the report to the PIN confirmation, or, without
// a connection, keeps it as pending and opens the no-internet page.
#pragma once

#include "state/store.h"
#include "state/text_controller.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <memory>

namespace tw::kit {
class MyButton;
class MyTextFormField;
}  // namespace tw::kit

namespace tw::communications {

class ContactSection;
class ShipField;

class BrokenBox : public QWidget {
    Q_OBJECT
public:
    explicit BrokenBox(state::Store& store, QWidget* parent = nullptr);

    ShipField* shipField() const { return ship_; }
    kit::MyTextFormField* latitudeField() const { return latitudeField_; }
    kit::MyTextFormField* longitudeField() const { return longitudeField_; }
    kit::MyButton* positionButton() const { return position_; }
    ContactSection* contact() const { return contact_; }
    kit::MyTextFormField* portField() const { return portField_; }
    kit::MyButton* submitButton() const { return submit_; }

    // Fills the coordinates as the position button does with a device position.
    void showPosition(double latitude, double longitude);

Q_SIGNALS:
    // Submit has been handled to its end (whatever its outcome).
    void submitHandled();
    // The position button's lookup has ended; found tells whether the fields were filled.
    void positionHandled(bool found);

private:
    QCoro::Task<> submit();
    QCoro::Task<> findPosition();
    void leave();

    state::Store& store_;
    QWidget* form_;
    std::shared_ptr<state::TextController> latitude_ = std::make_shared<state::TextController>();
    std::shared_ptr<state::TextController> longitude_ = std::make_shared<state::TextController>();
    ShipField* ship_;
    kit::MyTextFormField* latitudeField_;
    kit::MyTextFormField* longitudeField_;
    kit::MyButton* position_;
    ContactSection* contact_;
    kit::MyTextFormField* portField_;
    kit::MyButton* submit_;
    // The texts that passed their checks.
    QString shipText_, latitudeText_, longitudeText_, portText_, nameText_, emailText_, phoneText_;
    bool submitting_ = false;
    bool locating_ = false;
};

}  // namespace tw::communications
