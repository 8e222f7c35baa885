// The language of the interface: two buttons, the chosen one drawn as selected. A choice
// rebuilds every text of the interface in the new language; this screen stays open on top.
#pragma once

#include "state/store.h"

#include <QCoro/QCoroTask>
#include <QWidget>

class QHBoxLayout;
class QLabel;

namespace tw::kit {
class MyButton;
}

namespace tw::settings {

class Language : public QWidget {
    Q_OBJECT
public:
    explicit Language(state::Store& store, QWidget* parent = nullptr);

    kit::MyButton* portugueseButton() const { return portuguese_; }
    kit::MyButton* englishButton() const { return english_; }
    QLabel* heading() const { return heading_; }

Q_SIGNALS:
    // After the handling of a tap has ended, successfully or not.
    void languageHandled();

private:
    QCoro::Task<> choose(bool portuguese);
    void retranslate();
    kit::MyButton* languageButton(bool portuguese);

    state::Store& store_;
    QLabel* heading_;
    QLabel* note_;
    QHBoxLayout* buttons_;
    kit::MyButton* portuguese_ = nullptr;
    kit::MyButton* english_ = nullptr;
};

}  // namespace tw::settings
