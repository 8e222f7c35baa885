// The expired-files period: a slider of 1 to 9 months. The dragged value becomes the setting
// only through the apply button.
#pragma once

#include "state/store.h"

#include <QWidget>

class QLabel;
class QSlider;
class QVBoxLayout;

namespace tw::kit {
class MyButton;
}

namespace tw::settings {

class ExpiredFilesDeletion : public QWidget {
    Q_OBJECT
public:
    explicit ExpiredFilesDeletion(state::Store& store, QWidget* parent = nullptr);

    QSlider* slider() const { return slider_; }
    kit::MyButton* applyButton() const { return apply_; }

private:
    void redrawSlider();
    void retranslate();
    void apply();

    state::Store& store_;
    double workingValue_ = 1.0;
    bool firstDisplay_ = true;
    QLabel* heading_;
    QSlider* slider_;
    QLabel* note_;
    QVBoxLayout* column_;
    kit::MyButton* apply_ = nullptr;
};

}  // namespace tw::settings
