// A tappable symbol: the trailing buttons of the fields and the buttons of the bars. It carries
// the symbol's name as its accessible name, as a tool button would.
#pragma once

#include "ui_items/icons.h"

#include <QAbstractButton>

namespace tw::kit {

struct IconButtonLook {
    Icon icon = Icon::None;
    QColor colour;
    double iconUnits = 24;
    QColor square;  // invalid: no background square
    double squareUnits = 0;
    bool round = false;  // the background is a circle, as a floating action button's
};

class IconButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit IconButton(IconButtonLook look, QWidget* parent = nullptr);
    const IconButtonLook& look() const { return look_; }
    void setSymbol(Icon icon);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    IconButtonLook look_;
};

}  // namespace tw::kit
