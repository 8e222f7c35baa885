#include "UI/navigationDrawer/shipCommunications/capture_entry_dialog.h"

#include "l10n/captures_texts.h"
#include "state/ship_communications_cells.h"
#include "ui_items/basics/my_button.h"
#include "ui_items/basics/my_label.h"
#include "ui_items/dispatch/my_dialog.h"
#include "ui_items/form/my_dropdown_field.h"
#include "ui_items/form/my_text_form_field.h"
#include "ui_items/look.h"
#include "ui_items/services/feature_services.h"
#include "utils/console.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace tw::communications {

namespace {

namespace texts = l10n::captures;

const bool registered = [] {
    kit::featureServices().dialogs[kCaptureEntryDialog] = [](const kit::MyDialogFields&, QWidget*,
                                                             state::Store& store) -> QWidget* {
        return new CaptureEntryDialog(store);
    };
    return true;
}();

std::vector<DropdownMenuOption> options(const state::SharedList<std::shared_ptr<DropdownMenuOption>>& list) {
    std::vector<DropdownMenuOption> items;
    for (const auto& option : *list) items.push_back(*option);
    return items;
}

kit::FieldValidator chosen(const l10n::TextPair& message) {
    return [message](const QString& value) -> std::optional<QString> {
        if (value.isEmpty()) return kit::text(message);
        return std::nullopt;
    };
}

}  // namespace

CaptureEntryDialog::CaptureEntryDialog(state::Store& store, QWidget* parent)
    : QWidget(parent), store_(store), mode_(store.read(cells::deepSeaSpeciesCapturesDialogMode)) {
    setObjectName(QStringLiteral("captureEntryDialog"));
    style::fillBackground(this, style::neutral11);
    std::optional<QString> initialSpecies, initialZone;
    if (editing()) {
        working_ = {store.read(cells::speciesNameOldValue), store.read(cells::captureZoneOldValue),
                    store.read(cells::onBoardQuantityOldValue), store.read(cells::unloadQuantityOldValue)};
        initialSpecies = working_.species;
        initialZone = working_.zone;
    }
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(kit::px(16), kit::px(16), kit::px(16), kit::px(16));
    column->setSpacing(kit::px(12));
    column->addWidget(new kit::MyLabel({.text = kit::text(texts::kSpeciesCaptured),
                                        .color = style::primaryDarkBlue,
                                        .fontSize = 16,
                                        .fontFamily = kit::kSemiBold},
                                       this));
    species_ = new kit::MyDropdownField({.labelText = kit::text(texts::kSpeciesName),
                                         .hintText = kit::text(texts::kDeepSeaSpecies),
                                         .validator = chosen(texts::kChooseSpecies),
                                         .onSaved =
                                             [this](const QString& value) {
                                                 working_.species = value;
                                                 console::printLine(value);
                                             },
                                         .onChanged =
                                             [this](const QString& value) {
                                                 working_.species = value;
                                                 valuesChanged();
                                             },
                                         .items = options(store.read(cells::deepSeaSpeciesDropdownOptionsList)),
                                         .initialValue = initialSpecies},
                                        this);
    column->addWidget(species_);
    zone_ = new kit::MyDropdownField({.labelText = kit::text(texts::kCaptureZone),
                                      .hintText = kit::text(texts::kZone),
                                      .validator = chosen(texts::kChooseZone),
                                      .onSaved =
                                          [this](const QString& value) {
                                              working_.zone = value;
                                              console::printLine(value);
                                          },
                                      .onChanged =
                                          [this](const QString& value) {
                                              working_.zone = value;
                                              valuesChanged();
                                          },
                                      .items = options(store.read(cells::captureZoneDropdownOptionsList)),
                                      .initialValue = initialZone},
                                     this);
    column->addWidget(zone_);
    column->addWidget(new kit::MyLabel(
        {.text = kit::text(texts::kQuantity), .color = style::neutral4, .fontSize = 14, .fontFamily = kit::kMedium},
        this));
    const auto quantity = [this, &store](const l10n::TextPair& label,
                                         const state::Cell<std::shared_ptr<state::TextController>>& cell,
                                         QString SpeciesValues::*value) {
        return new kit::MyTextFormField({.variant = kit::QuantityField,
                                         .labelText = kit::text(label),
                                         .keyboardType = kit::KeyboardType::Number,
                                         .validator = &kilogramError,
                                         .controller = store.read(cell),
                                         .onSaved =
                                             [this, value](const QString& text) {
                                                 working_.*value = kilogramValue(text);
                                                 console::printLine(working_.*value);
                                             },
                                         .onChanged =
                                             [this, value](const QString& text) {
                                                 working_.*value = kilogramValue(text);
                                                 valuesChanged();
                                             }},
                                        store, this);
    };
    onBoard_ = quantity(texts::kOnBoard, cells::onBoardQuantityTextController, &SpeciesValues::onBoard);
    unload_ = quantity(texts::kUnload, cells::unloadQuantityTextController, &SpeciesValues::unload);
    auto* quantities = new QHBoxLayout;
    quantities->setSpacing(kit::px(12));
    quantities->addWidget(onBoard_, 1);
    quantities->addWidget(unload_, 1);
    column->addLayout(quantities);
    duplicate_ = new QLabel(this);
    duplicate_->setTextFormat(Qt::PlainText);
    duplicate_->setWordWrap(true);
    duplicate_->setFont(kit::face(kit::kMedium, 12));
    duplicate_->setStyleSheet(QStringLiteral("color: %1").arg(style::warningRed.name()));
    duplicate_->hide();
    column->addWidget(duplicate_);
    auto* buttons = new QHBoxLayout;
    cancel_ = new kit::MyButton({.variant = kit::ButtonVariant::DarkText,
                                 .text = kit::text(texts::kCancel).toUpper(),
                                 .onPressed = [this] { leave(); }},
                                &store, this);
    confirm_ = new kit::MyButton({.variant = kit::ButtonVariant::Filled,
                                  .text = kit::text(editing() ? texts::kUpdate : texts::kSave).toUpper(),
                                  .onPressed = [this] { confirm(); }},
                                 &store, this);
    confirm_->setEnabled(!editing());
    buttons->addWidget(cancel_);
    buttons->addStretch(1);
    buttons->addWidget(confirm_);
    column->addLayout(buttons);
}

QString CaptureEntryDialog::duplicateError() const { return duplicate_->isHidden() ? QString() : duplicate_->text(); }

void CaptureEntryDialog::valuesChanged() {
    if (!editing()) return;
    changed_ = !ReportCapturesImp().checkIfFieldValuesRemainUnchanged(store_, working_);
    confirm_->setEnabled(changed_);
    confirm_->update();
}

bool CaptureEntryDialog::validate() {
    const bool fields = kit::validateForm(this);
    const bool duplicate = ReportCapturesImp().verifyCardDuplication(store_, working_);
    duplicate_->setText(kit::text(texts::kDuplicate));
    duplicate_->setVisible(duplicate);
    return fields && !duplicate;
}

void CaptureEntryDialog::confirm() {
    if (editing() && !changed_) return;
    if (!validate()) return;
    ReportCapturesImp model;
    if (editing()) {
        kit::saveForm(this);
        model.editDeepSeaSpeciesCard(store_, working_);
    } else {
        auto card = std::make_shared<CapturedDeepSeaSpeciesModel>();
        card->deepSeaSpeciesName = working_.species;
        card->captureZone = working_.zone;
        card->onBoardQuantity = working_.onBoard;
        card->unloadQuantity = working_.unload;
        model.addDeepSeaSpeciesCard(store_, std::move(card));
    }
    leave();
}

void CaptureEntryDialog::leave() {
    ReportCapturesImp().clearCapturedDeepSeaSpeciesDialogTextControllers(store_);
    kit::closeDialog(this);
}

}  // namespace tw::communications
