// The kit's text field, nine builds by variant (0 to 8); any other variant is an empty box.
//
//   0 general (initialValue, optional eye button)   5 with a blue icon button (onIconTap)
//   1 NIF (controller, digits, saved to the NIFs    6 read-only: shows hintText in hintColor, a tap
//     to share with)                                  runs onTap
//   2 date (controller, a tap opens the picker)     7 quantity (controller, "-" removed, onChanged,
//   3 time (controller, a tap opens the picker)       onSaved)
//   4 latitude / longitude (controller)             8 PIN (initialValue, digits, optional eye button)
//
// Fields without a controller (0, 5, 8) hand their text to the screen only through validator,
// which runs after every edit and when the form validates.
#pragma once

#include "state/store.h"
#include "state/text_controller.h"
#include "ui_items/form/form_field.h"
#include "ui_items/icons.h"

#include <QColor>
#include <QDate>

#include <memory>

class QLineEdit;

namespace tw::kit {

class IconButton;

enum class KeyboardType { Text, Number, Email };

struct MyTextFormFieldFields {
    int variant = 0;
    QString labelText;
    std::optional<QString> hintText;
    QColor hintColor;                     // variant 6
    std::optional<QString> initialValue;  // variants 0, 5, 8
    KeyboardType keyboardType = KeyboardType::Text;
    bool enabled = true;
    bool hasVisibilityToggle = false;                   // variants 0, 8
    const state::Cell<bool>* visibilityCell = nullptr;  // required with hasVisibilityToggle
    FieldValidator validator;
    std::shared_ptr<state::TextController> controller;  // variants 1, 2, 3, 4, 7
    std::function<void()> onTap;                        // variant 6
    Icon icon = Icon::None;                             // variant 5
    std::function<void()> onIconTap;                    // variant 5
    std::function<void(const QString&)> onSaved;        // variant 7
    std::function<void(const QString&)> onChanged;      // variant 7
};

// The NIF field's own validator; its texts are Portuguese whatever the language.
std::optional<QString> validateNifText(const QString& text);

// What a variant accepts: the text with the characters it refuses removed.
QString acceptedText(int variant, const QString& typed);

class MyTextFormField : public FormField {
    Q_OBJECT
public:
    // A field with an eye button hides its text when built, as a screen with secret fields opens
    // with them hidden; every field watching the same cell follows.
    MyTextFormField(MyTextFormFieldFields fields, state::Store& store, QWidget* parent = nullptr);

    const MyTextFormFieldFields& fields() const { return fields_; }
    bool isEmptyVariant() const;
    QLineEdit* editor() const { return edit_; }
    IconButton* trailingButton() const { return trailing_; }
    QString text() const;
    // Whether the text is drawn as "●" now.
    bool hidesText() const;

    bool validate() override;
    void save() override;

    // A tap on the field itself: the pickers of variants 2 and 3, onTap of variant 6.
    void activate();
    QDate lastPickedDate() const { return lastPick_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildEditor();
    void followVisibility();
    void onEdited(const QString& typed);
    void pickDate();
    void pickTime();

    MyTextFormFieldFields fields_;
    state::Store& store_;
    QLineEdit* edit_ = nullptr;
    IconButton* trailing_ = nullptr;
    QDate lastPick_;
};

}  // namespace tw::kit
