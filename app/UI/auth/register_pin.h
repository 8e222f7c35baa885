// Step 4 of the wizard: the four-digit PIN, its confirmation and the registration call.
#pragma once

#include "state/store.h"

#include <QCoro/QCoroTask>
#include <QWidget>

namespace tw {

namespace kit {
class MyButton;
class MyTextFormField;
}  // namespace kit

class RegisterPin : public QWidget {
    Q_OBJECT
public:
    explicit RegisterPin(state::Store& store, QWidget* parent = nullptr);

    kit::MyTextFormField* pinField() const { return pin_; }
    kit::MyTextFormField* confirmationField() const { return confirmation_; }
    kit::MyButton* authorizeButton() const { return authorize_; }

Q_SIGNALS:
    void authorizeHandled();

private:
    QCoro::Task<> authorizeApp();

    state::Store& store_;
    QWidget* form_;
    kit::MyTextFormField* pin_;
    kit::MyTextFormField* confirmation_;
    kit::MyButton* authorize_;
    QString acceptedPin_;
    QString acceptedConfirmation_;
};

}  // namespace tw
