// The kit's text field, nine builds by variant (TextFieldVariant); any other variant is an empty box.
// Fields without a controller (general, icon button, PIN) hand their text to the screen only through validator,
// which runs after every edit and when the form validates.
#pragma once

#include "state/store.h"
#include "state/text_controller.h"
#include "ui_items/form/form_field.h"
#include "ui_items/form/text_field_variant.h"
#include "ui_items/icons.h"

#include <QColor>
#include <QDate>

#include <memory>

class QLineEdit;

namespace tw::kit {

class IconButton;

enum class KeyboardType { Text, Number, Email };

struct MyTextFormFieldFields {
    int variant = GeneralField;  // a TextFieldVariant
    QString labelText;
    std::optional<QString> hintText;
    QColor hintColor;                     // ReadOnlyField
    std::optional<QString> initialValue;  // GeneralField, IconButtonField, PinField
    KeyboardType keyboardType = KeyboardType::Text;
    bool enabled = true;
    bool hasVisibilityToggle = false;                   // GeneralField, PinField
    const state::Cell<bool>* visibilityCell = nullptr;  // required with hasVisibilityToggle
    FieldValidator validator;
    std::shared_ptr<state::TextController> controller;  // NifField to CoordinateField, QuantityField
    std::function<void()> onTap;                        // ReadOnlyField
    Icon icon = Icon::None;                             // IconButtonField
    std::function<void()> onIconTap;                    // IconButtonField
    std::function<void(const QString&)> onSaved;        // QuantityField
    std::function<void(const QString&)> onChanged;      // QuantityField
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

    // A tap on the field itself: the pickers of DateField and TimeField, onTap of ReadOnlyField.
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
