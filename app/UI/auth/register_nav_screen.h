// The registration wizard: the app bar and the step of `indexRegister`, built anew at each change.
#pragma once

#include "state/store.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

class QVBoxLayout;

namespace tw {

class NavBarLoginRegister;

class RegisterNavScreen : public QWidget {
    Q_OBJECT
public:
    explicit RegisterNavScreen(state::Store& store, QWidget* parent = nullptr);

    NavBarLoginRegister* bar() const { return bar_; }
    // The step's screen now shown (an empty page at step -1 and any unknown step).
    QWidget* step() const { return step_; }

private:
    void showStep();

    state::Store& store_;
    NavBarLoginRegister* bar_;
    QVBoxLayout* body_;
    QPointer<QWidget> step_;
};

// Login's "Mudar de utilizador" and "Esqueci-me do PIN" and dialog 3's link: start the mode and
// push a new wizard over the login screen `over`.
QCoro::Task<> openChangeOfUser(QPointer<QWidget> over, state::Store& store);
QCoro::Task<> openRecovery(QPointer<QWidget> over, state::Store& store);

}  // namespace tw
