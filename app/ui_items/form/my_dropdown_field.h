// A labelled drop-down form field. Items of kind "data" can be chosen; "sep" items are group
// headings, drawn upper-cased and not choosable; items of any other kind are drawn as headings
// but can be chosen. The value of an item is its whole text. It validates only when the form
// asks, and runs onChanged when the user picks an item and onSaved when the form saves.
#pragma once

#include "state/dropdown_menu_option.h"
#include "ui_items/form/form_field.h"

#include <QComboBox>

#include <vector>

namespace tw::kit {

struct MyDropdownFieldFields {
    QString labelText;
    QString hintText;
    FieldValidator validator;
    std::function<void(const QString&)> onSaved;
    std::function<void(const QString&)> onChanged;
    std::vector<DropdownMenuOption> items;
    std::optional<QString> initialValue;
};

class MyDropdownField : public FormField {
    Q_OBJECT
public:
    explicit MyDropdownField(MyDropdownFieldFields fields, QWidget* parent = nullptr);
    QComboBox* comboBox() const { return combo_; }
    // The chosen item's text; empty while nothing is chosen.
    QString value() const;
    // Picks the item at index as the user would; false for an item that cannot be chosen.
    bool pick(int index);

    bool validate() override;
    void save() override;

private:
    MyDropdownFieldFields fields_;
    QComboBox* combo_;
};

}  // namespace tw::kit
