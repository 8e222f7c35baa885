// The PIN confirmation of protected actions: the action chosen by `confirmPinScreenIndex` runs
// after a matching PIN, once.
#pragma once

#include "state/store.h"

#include <QCoro/QCoroTask>
#include <QWidget>

namespace tw {

namespace kit {
class MyButton;
class MyTextFormField;
}  // namespace kit

class ConfirmPin : public QWidget {
    Q_OBJECT
public:
    explicit ConfirmPin(state::Store& store, QWidget* parent = nullptr);

    kit::MyTextFormField* pinField() const { return pin_; }
    kit::MyButton* proceedButton() const { return proceed_; }

Q_SIGNALS:
    // "Avançar" has been handled to its end.
    void proceedHandled();

private:
    QCoro::Task<> proceed();

    state::Store& store_;
    QWidget* form_;
    kit::MyTextFormField* pin_;
    kit::MyButton* proceed_;
    QString enteredPin_;
    // Set while a press is handled, and kept once the confirmed action succeeded.
    bool actionTaken_ = false;
};

}  // namespace tw
