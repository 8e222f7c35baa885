// Step 0 of the wizard: is the user registered on the Quaynet portal?
#pragma once

#include "state/store.h"

#include <QWidget>

namespace tw {

namespace kit {
class MyButton;
}

class RegisterQuaynet : public QWidget {
    Q_OBJECT
public:
    explicit RegisterQuaynet(state::Store& store, QWidget* parent = nullptr);

    kit::MyButton* noButton() const { return no_; }
    kit::MyButton* yesButton() const { return yes_; }

private:
    kit::MyButton* no_;
    kit::MyButton* yes_;
};

// The application's logo, 500 by 150 scaled units fitted to the width.
QWidget* appLogo(QWidget* parent = nullptr);

}  // namespace tw
