// Step 2 of the wizard: e-mail or SMS, and the request for the one-time code.
#pragma once

#include "state/store.h"
#include "view_model/auth/register_steps.h"

#include <QCoro/QCoroTask>
#include <QWidget>

namespace tw {

namespace kit {
class MyButton;
}
namespace auth_ui {
class Switch;
}

class RegisterCodeSubmissionMethod : public QWidget {
    Q_OBJECT
public:
    explicit RegisterCodeSubmissionMethod(state::Store& store, QWidget* parent = nullptr);

    auth_ui::Switch* emailSwitch() const { return email_; }
    auth_ui::Switch* smsSwitch() const { return sms_; }
    kit::MyButton* sendButton() const { return send_; }

Q_SIGNALS:
    void sendHandled();

private:
    QCoro::Task<> sendCode();

    state::Store& store_;
    auth_ui::Switch* email_;
    auth_ui::Switch* sms_;
    kit::MyButton* send_;
};

// What a failed code request shows, at step 2 and at step 3's resend.
void showCodeRequestFailure(QWidget* context, auth::StepOutcome outcome);

}  // namespace tw
