// The sheet shown when the installation's authorisation must be renewed: its one button wipes
// the secure storage and then restarts the whole interface, which leads to a new registration.
// It closes neither on a tap outside, nor on a drag, nor on the back action.
#pragma once

#include <QCoro/QCoroTask>
#include <QWidget>

namespace tw {

namespace kit {
class MyButton;
}

class AuthTokenExpiredSheet : public QWidget {
    Q_OBJECT
public:
    static constexpr double kHeightFraction = 0.35;

    explicit AuthTokenExpiredSheet(QWidget* parent = nullptr);

    kit::MyButton* confirmButton() const { return confirm_; }

    // Opens the sheet over the host of screen (any widget; null or not a widget: the current
    // interface).
    static void present(QObject* screen);

private:
    QCoro::Task<> confirm();

    kit::MyButton* confirm_;
};

}  // namespace tw
