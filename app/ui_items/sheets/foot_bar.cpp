#include "ui_items/sheets/foot_bar.h"

#include "l10n/ui_items_texts.h"
#include "ui_items/look.h"

#include <QHBoxLayout>
#include <QPainter>

namespace tw::kit {

FootBar::FootBar(FootBarLook look, QWidget* parent) : QWidget(parent), look_(look) {}

void FootBar::paintEvent(QPaintEvent*) {
    if (!look_.filled) return;
    QPainter painter(this);
    painter.fillRect(rect(), style::secondaryWhite);
    if (look_.topBorder) painter.fillRect(QRect(0, 0, width(), 1), style::neutral5);
}

QHBoxLayout* buttonPair(const FootButton& left, const FootButton& right, state::Store* store) {
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(px(12));
    for (const FootButton* side : {&left, &right}) {
        auto* button =
            new MyButton({.variant = side->variant, .text = side->text.toUpper(), .onPressed = side->onPressed}, store);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        buttons->addWidget(button, 1);
    }
    return buttons;
}

QHBoxLayout* cleanAndApplyButtons(std::function<void()> onClean, std::function<void()> onApply,
                                  ButtonVariant cleanVariant) {
    return buttonPair({text(l10n::kit::kClean), std::move(onClean), cleanVariant},
                      {text(l10n::kit::kApply), std::move(onApply)});
}

FootBar* makeFootBar(const FootButton& left, const FootButton& right, FootBarLook look, state::Store* store) {
    auto* bar = new FootBar(look);
    auto* buttons = buttonPair(left, right, store);
    buttons->setContentsMargins(px(look.margins.left()), px(look.margins.top()), px(look.margins.right()),
                                px(look.margins.bottom()));
    bar->setLayout(buttons);
    return bar;
}

}  // namespace tw::kit
