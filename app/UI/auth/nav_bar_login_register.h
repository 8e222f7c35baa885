// The app bar of the registration wizard and of the login: the title, and the back arrow by the
// mode that the stored keys tell and the step shown.
#pragma once

#include "state/store.h"
#include "view_model/auth/register_steps.h"

#include <QCoro/QCoroTask>
#include <QWidget>

class QLabel;
class QToolButton;

namespace tw {

class NavBarLoginRegister : public QWidget {
    Q_OBJECT
public:
    explicit NavBarLoginRegister(state::Store& store, QWidget* parent = nullptr);

    QToolButton* backButton() const { return back_; }
    QLabel* titleLabel() const { return title_; }
    // Whether the stored keys have been read since the last change.
    bool isSettled() const { return settled_; }

Q_SIGNALS:
    // The keys were read and the bar shows its title and arrow.
    void settled();

private:
    void rebuild();
    QCoro::Task<> readKeys(int generation);
    QCoro::Task<> onBack();

    state::Store& store_;
    QToolButton* back_;
    QLabel* title_;
    auth::WizardMode mode_ = auth::WizardMode::SignedOut;
    int index_ = 0;
    int generation_ = 0;
    bool settled_ = false;
};

}  // namespace tw
