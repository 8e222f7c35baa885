// Step 1 of the wizard: the Quaynet portal credentials, checked by the backend. Also the page of
// the route "/register".
#pragma once

#include "state/store.h"

#include <QCoro/QCoroTask>
#include <QWidget>

namespace tw {

namespace kit {
class MyButton;
class MyTextFormField;
}  // namespace kit

class Register : public QWidget {
    Q_OBJECT
public:
    explicit Register(state::Store& store, QWidget* parent = nullptr);

    kit::MyTextFormField* usernameField() const { return username_; }
    kit::MyTextFormField* passwordField() const { return password_; }
    kit::MyButton* authorizeButton() const { return authorize_; }

Q_SIGNALS:
    // "Autorizar App" has been handled to its end.
    void authorizeHandled();

private:
    QCoro::Task<> authorizeApp();

    state::Store& store_;
    QWidget* form_;
    kit::MyTextFormField* username_;
    kit::MyTextFormField* password_;
    kit::MyButton* authorize_;
    QString acceptedUsername_;
    QString acceptedPassword_;
};

}  // namespace tw
