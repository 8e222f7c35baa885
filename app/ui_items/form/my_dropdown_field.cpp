#include "ui_items/form/my_dropdown_field.h"

#include "ui_items/look.h"

#include <QHBoxLayout>
#include <QStandardItemModel>

namespace tw::kit {

namespace {
constexpr int kValueRole = Qt::UserRole + 1;
}

MyDropdownField::MyDropdownField(MyDropdownFieldFields fields, QWidget* parent)
    : FormField(parent), fields_(std::move(fields)), combo_(new QComboBox) {
    buildFrame(fields_.labelText, false);
    auto* row = new QHBoxLayout(box());
    row->setContentsMargins(px(12), 0, px(8), 0);
    combo_->setParent(box());
    combo_->setFrame(false);
    combo_->setFont(face(kRegular, 16));
    combo_->setAccessibleName(fields_.labelText);
    combo_->setPlaceholderText(fields_.hintText);
    QPalette hint = combo_->palette();
    hint.setColor(QPalette::PlaceholderText, style::neutral5);
    combo_->setPalette(hint);
    auto* model = new QStandardItemModel(combo_);
    for (const DropdownMenuOption& option : fields_.items) {
        const bool data = option.kind == QLatin1String("data");
        auto* item = new QStandardItem(data ? option.text : option.text.toUpper());
        item->setData(option.text, kValueRole);
        item->setFont(data ? face(kRegular, 16) : face(kSemiBold, 12));
        item->setForeground(style::neutral4);
        if (option.kind == QLatin1String("sep"))
            item->setFlags(item->flags() & ~(Qt::ItemIsSelectable | Qt::ItemIsEnabled));
        model->appendRow(item);
    }
    combo_->setModel(model);
    combo_->setCurrentIndex(-1);
    if (fields_.initialValue) {
        for (int i = 0; i < model->rowCount(); ++i)
            if (model->item(i)->data(kValueRole).toString() == *fields_.initialValue) combo_->setCurrentIndex(i);
    }
    row->addWidget(combo_);
    connect(combo_, &QComboBox::activated, this, [this](int) {
        if (fields_.onChanged) fields_.onChanged(value());
    });
}

QString MyDropdownField::value() const {
    return combo_->currentIndex() < 0 ? QString() : combo_->currentData(kValueRole).toString();
}

bool MyDropdownField::pick(int index) {
    auto* model = static_cast<QStandardItemModel*>(combo_->model());
    if (index < 0 || index >= model->rowCount() || !(model->item(index)->flags() & Qt::ItemIsEnabled)) return false;
    combo_->setCurrentIndex(index);
    Q_EMIT combo_->activated(index);
    return true;
}

bool MyDropdownField::validate() { return applyValidator(fields_.validator, value()); }

void MyDropdownField::save() {
    if (fields_.onSaved) fields_.onSaved(value());
}

}  // namespace tw::kit
