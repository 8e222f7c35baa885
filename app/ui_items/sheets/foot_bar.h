// The foot of the kit's sheets: two buttons that share the width (the secondary one at the left,
// the primary one at the right), their labels in capitals, on a white bar with a grey top border.
#pragma once

#include "ui_items/basics/my_button.h"

#include <QMargins>
#include <QWidget>

#include <functional>

class QHBoxLayout;

namespace tw::kit {

struct FootButton {
    QString text;
    std::function<void()> onPressed;
    ButtonVariant variant = ButtonVariant::Filled;
};

struct FootBarLook {
    bool filled = true;                // the white bar; false: the sheet's own background shows
    bool topBorder = true;             // its grey top line
    QMargins margins{16, 12, 16, 12};  // scaled units
};

class FootBar : public QWidget {
public:
    explicit FootBar(FootBarLook look = {}, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    FootBarLook look_;
};

// The two buttons side by side, each taking half the width; store as MyButton takes it.
QHBoxLayout* buttonPair(const FootButton& left, const FootButton& right, state::Store* store = nullptr);

// Clean ("Limpar", in the given variant) and Apply ("Aplicar") side by side.
QHBoxLayout* cleanAndApplyButtons(std::function<void()> onClean, std::function<void()> onApply,
                                  ButtonVariant cleanVariant = ButtonVariant::OutlinedOnSheet);

// A bar with the two buttons.
FootBar* makeFootBar(const FootButton& left, const FootButton& right, FootBarLook look = {},
                     state::Store* store = nullptr);

}  // namespace tw::kit
