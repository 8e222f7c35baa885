// Step 3 of the wizard: the six-character code, its resend and the choice of the other method.
#pragma once

#include "state/store.h"

#include <QCoro/QCoroTask>
#include <QWidget>

namespace tw {

class CodeInput;
namespace auth_ui {
class TextLink;
}
namespace kit {
class MyButton;
}

class RegisterCode : public QWidget {
    Q_OBJECT
public:
    explicit RegisterCode(state::Store& store, QWidget* parent = nullptr);

    CodeInput* codeInput() const { return input_; }
    auth_ui::TextLink* otherMethodLink() const { return otherMethod_; }
    auth_ui::TextLink* resendLink() const { return resend_; }
    kit::MyButton* authenticateButton() const { return authenticate_; }

Q_SIGNALS:
    void resendHandled();
    void authenticateHandled();

private:
    QCoro::Task<> authenticate();
    QCoro::Task<> resendCode();

    state::Store& store_;
    CodeInput* input_;
    auth_ui::TextLink* otherMethod_;
    auth_ui::TextLink* resend_;
    kit::MyButton* authenticate_;
    QString code_;
};

}  // namespace tw
