// The login of a registered user: the greeting, the PIN, the ways to recover the PIN or change
// user, and the way into the shell, after the synchronisation pass when the connection allows.
#pragma once

#include "state/store.h"

#include <QCoro/QCoroTask>
#include <QWidget>

namespace tw {

class NavBarLoginRegister;
namespace auth_ui {
class TextLink;
}
namespace kit {
class MyButton;
class MyLabel;
class MyTextFormField;
}  // namespace kit

class Login : public QWidget {
    Q_OBJECT
public:
    explicit Login(state::Store& store, QWidget* parent = nullptr);

    NavBarLoginRegister* bar() const { return bar_; }
    kit::MyLabel* greeting() const { return greeting_; }
    kit::MyTextFormField* pinField() const { return pin_; }
    auth_ui::TextLink* forgotPinLink() const { return forgotPin_; }
    auth_ui::TextLink* changeUserLink() const { return changeUser_; }
    kit::MyButton* loginButton() const { return login_; }

Q_SIGNALS:
    // The greeting shows the name read for it.
    void greetingShown();
    // "Aceder" has been handled to its end.
    void loginHandled();

private:
    QCoro::Task<> showGreeting();
    QCoro::Task<> access();
    QCoro::Task<> updateSyncronization();

    state::Store& store_;
    NavBarLoginRegister* bar_;
    kit::MyLabel* greeting_;
    QWidget* form_;
    kit::MyTextFormField* pin_;
    auth_ui::TextLink* forgotPin_;
    auth_ui::TextLink* changeUser_;
    kit::MyButton* login_;
    QString enteredPin_;
    int greetingGeneration_ = 0;
    // Set while a press of "Aceder" is handled.
    bool accessing_ = false;
};

}  // namespace tw
