// The page that a ship report opens when it is submitted without an internet connection: the
// report is already kept as pending; from here the user completes it (through the PIN) once
// connected, or opens the stored communications.
#pragma once

#include "state/store.h"

#include <QCoro/QCoroTask>
#include <QWidget>

namespace tw::kit {
class MyButton;
}

namespace tw::communications {

class NoInternetSubmissionScreen : public QWidget {
    Q_OBJECT
public:
    explicit NoInternetSubmissionScreen(state::Store& store, QWidget* parent = nullptr);

    kit::MyButton* tryAgainButton() const { return tryAgain_; }
    kit::MyButton* pendingButton() const { return pending_; }

Q_SIGNALS:
    // "try again" has been handled to its end.
    void retried(bool connected);

private:
    QCoro::Task<> tryAgain();
    void openPendingCommunications();

    state::Store& store_;
    kit::MyButton* tryAgain_;
    kit::MyButton* pending_;
    bool checking_ = false;
};

}  // namespace tw::communications
