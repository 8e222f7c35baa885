// The kit's button, thirteen variants (0 to 12); any other variant is an empty box that takes no
// space. Without an action the button is disabled and drawn in its disabled colours.
#pragma once

#include "state/store.h"
#include "ui_items/icons.h"

#include <QAbstractButton>
#include <QColor>

#include <functional>

namespace tw::kit {

struct MyButtonFields {
    int variant = 0;
    QString text;
    Icon icon = Icon::None;                         // variants 6, 7, 8, 11
    const state::Cell<bool>* selectedCell = nullptr;  // variant 7: drawn as chosen while true
    std::function<void()> onPressed;                // absent: disabled
};

// How one variant looks in one state; sizes in scaled units unless marked unscaled.
struct ButtonLook {
    bool empty = false;
    double width = 0, height = 0;  // 0: fits its content
    QColor fill;                   // invalid: no fill
    QColor border;                 // invalid: no border
    double borderWidth = 1;
    QColor label;
    QColor iconColour;
    double elevation = 0;
    double radius = 4;             // unscaled
    double fontSize = 14;
    bool upperCase = false;
    bool iconOnly = false;
    double marginY = 0;            // space above and below the box
};

ButtonLook buttonLook(int variant, bool enabled, bool chosen);

class MyButton : public QAbstractButton {
    Q_OBJECT
public:
    // store: needed by variant 7 (its selectedCell) and variant 12 (the isLoadingButton cell).
    explicit MyButton(MyButtonFields fields, state::Store* store = nullptr, QWidget* parent = nullptr);

    const MyButtonFields& fields() const { return fields_; }
    // Shows another symbol, as the bars' three-state buttons do when their cell changes.
    void setSymbol(Icon icon);
    ButtonLook look() const;
    bool isChosen() const;
    bool showsSpinner() const;
    // The label as drawn (upper-cased where the variant asks).
    QString shownText() const;

    // The label's lines in a box of the given width: a label that does not fit on one line
    // wraps, never cut; the button grows in height to hold them.
    QStringList labelLines(int boxWidth) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    void followLoading();
    int labelWidth(int boxWidth) const;
    MyButtonFields fields_;
    state::Store* store_;
    int spinnerTimer_ = 0;
    int spinnerAngle_ = 0;
};

}  // namespace tw::kit
