// The kit's button, thirteen variants (ButtonVariant); any other value is an empty box that takes
// no space. Without an action the button is disabled and drawn in its disabled colours.
#pragma once

#include "state/store.h"
#include "ui_items/icons.h"

#include <QAbstractButton>
#include <QColor>

#include <functional>

namespace tw::kit {

// The variants, by what they look like; the values are the variant numbers.
enum class ButtonVariant {
    Filled = 0,           // blue fill, white label
    GreyOutlined = 1,     // light grey fill, grey border
    BlueOutlined = 2,     // white fill, blue border and label
    DarkText = 3,         // a dark blue text
    Text = 4,             // a blue text, as a link
    KeyIcon = 5,          // a raised white square with the key image
    IconOutlined = 6,     // a symbol in a blue-bordered box
    Chip = 7,             // a round-cornered chip, drawn as chosen while its cell is true
    IconRound = 8,        // a symbol in a blue circle
    OutlinedOnSheet = 9,  // the sheet's grey fill, grey border
    Outlined = 10,        // white fill, grey border
    RaisedWithIcon = 11,  // a raised white box with a symbol and a text
    FilledLoading = 12,   // as Filled, with a spinner while the isLoadingButton cell is true
};

struct MyButtonFields {
    ButtonVariant variant = ButtonVariant::Filled;
    QString text;
    Icon icon = Icon::None;                           // IconOutlined, Chip, IconRound, RaisedWithIcon
    const state::Cell<bool>* selectedCell = nullptr;  // Chip: drawn as chosen while true
    std::function<void()> onPressed;                  // absent: disabled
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
    double radius = 4;  // unscaled
    double fontSize = 14;
    bool upperCase = false;
    bool iconOnly = false;
    double marginY = 0;  // space above and below the box
};

ButtonLook buttonLook(ButtonVariant variant, bool enabled, bool chosen);

class MyButton : public QAbstractButton {
    Q_OBJECT
public:
    // store: needed by Chip (its selectedCell) and FilledLoading (the isLoadingButton cell).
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
