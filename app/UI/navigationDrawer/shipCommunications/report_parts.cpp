#include "UI/navigationDrawer/shipCommunications/report_parts.h"

#include "UI/auth/auth_widgets.h"
#include "l10n/communications_texts.h"
#include "l10n/documents_texts.h"
#include "state/ship_communications_cells.h"
#include "ui_items/basics/icon_button.h"
#include "ui_items/basics/my_label.h"
#include "ui_items/dispatch/my_modal.h"
#include "ui_items/form/my_text_form_field.h"
#include "ui_items/look.h"
#include "ui_items/overlay/my_overlay.h"
#include "utils/app_error.h"
#include "utils/console.h"
#include "utils/detached.h"
#include "utils/validators.h"
#include "view_model/shipCommunications/broken_box_imp.h"

#include "toolkit/app_host.h"
#include "toolkit/loader_overlay.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

namespace tw::communications {

namespace texts = l10n::communications;

QCoro::Task<bool> confirmReport(QWidget* screen, state::Store& store, qint64 id, int& state, QString& date,
                                ConfirmationTexts said, std::function<QCoro::Task<>()> save) {
    console::printLine(QString::fromUtf8(said.startLine));
    QPointer<QWidget> context(screen);
    QPointer<ui::AppHost> host = ui::AppHost::of(screen);
    if (id > 0 && state == 1) {
        auth_ui::snack(screen, texts::kAlreadySubmitted, ui::SnackKind::Nothing);
        co_return true;
    }
    if (host)
        host->loader()->showContent(
            new kit::MyOverlay({.kind = kit::OverlayKind::Message, .text = kit::text(said.submitting)}, store));
    const int stateBefore = state;
    const QString dateBefore = date;
    state = 1;
    date = communicationDateText(QDateTime::currentDateTime());
    bool saved = true;
    try {
        auto saving = save();
        co_await saving;
    } catch (...) {
        // Kept as it was, so that another attempt stores it.
        saved = false;
        state = stateBefore;
        date = dateBefore;
        console::printLine(QStringLiteral("Error on  ") + QString::fromUtf8(said.saveName) + QStringLiteral(": ") +
                           errorText(std::current_exception()));
    }
    if (host) host->loader()->hideContent();
    if (QWidget* over = context ? context.data() : host.data()) {
        if (saved) auth_ui::snack(over, said.submitted, ui::SnackKind::Success);
        else auth_ui::snack(over, l10n::documents::kAnError, ui::SnackKind::Failure);
    }
    co_return saved;
}

kit::FieldValidator checkedBy(std::function<bool(const QString&)> passes, QString* accepted) {
    return [passes = std::move(passes), accepted](const QString& text) -> std::optional<QString> {
        if (!passes(text)) {
            console::printLine(QStringLiteral("erro dialog"));
            return QString();
        }
        if (accepted) *accepted = text;
        return std::nullopt;
    };
}

QCoro::Task<> openShipPicker(QWidget* context, state::Store& store) {
    QPointer<QWidget> shownOver(context);
    bool loaded = false;
    try {
        auto loading = BrokenBoxImp().getMyShipsBD(store);
        co_await loading;
        loaded = true;
    } catch (const std::exception& error) {
        console::printLine(QStringLiteral("Error on getMyShipsBD: ") + QString::fromUtf8(error.what()));
    }
    if (!shownOver) co_return;
    if (loaded) kit::openSheet(shownOver, store, kit::Sheet::ShipPicker, 0);
    else auth_ui::snack(shownOver, l10n::documents::kAnError, ui::SnackKind::Failure);
}

ShipField::ShipField(state::Store& store, QString* accepted, QWidget* parent) : QWidget(parent), store_(store) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    const auto passes = [&store](const QString&) {
        return !store.read(cells::chosenShipLicenseNumberBrokenBoxShipLicenseNumberModal).isEmpty();
    };
    // The check reads the chosen ship, never the field's own (empty) text.
    kit::FieldValidator check = checkedBy(passes, nullptr);
    field_ = new kit::MyTextFormField(
        {.variant = kit::ReadOnlyField,
         .labelText = kit::text(texts::kShipId),
         .hintText = kit::text(texts::kIdentificationSet),
         .hintColor = style::neutral5,
         .validator =
             [check, accepted, &store](const QString& text) {
                 auto answer = check(text);
                 if (!answer && accepted)
                     *accepted = store.read(cells::chosenShipLicenseNumberBrokenBoxShipLicenseNumberModal);
                 return answer;
             },
         .onTap = [this] { detached(open()); }},
        store, this);
    field_->setObjectName(QStringLiteral("shipField"));
    field_->trailingButton()->setAccessibleName(kit::text(texts::kShipId));
    column->addWidget(field_);
    store.watch(cells::chosenShipLicenseNumberBrokenBoxShipLicenseNumberModal, this, [this] { redraw(); });
    redraw();
}

void ShipField::redraw() {
    const QString chosen = store_.read(cells::chosenShipLicenseNumberBrokenBoxShipLicenseNumberModal);
    QLineEdit* editor = field_->editor();
    editor->setPlaceholderText(chosen.isEmpty() ? kit::text(texts::kIdentificationSet) : chosen);
    QPalette colours = editor->palette();
    colours.setColor(QPalette::PlaceholderText, chosen.isEmpty() ? style::neutral5 : QColor(Qt::black));
    editor->setPalette(colours);
    editor->setAccessibleDescription(editor->placeholderText());
    field_->trailingButton()->setAccessibleDescription(editor->placeholderText());
}

QCoro::Task<> ShipField::open() {
    if (opening_) co_return;
    opening_ = true;
    QPointer<ShipField> self(this);
    auto opening = openShipPicker(this, store_);
    co_await opening;
    if (!self) co_return;
    opening_ = false;
    Q_EMIT pickerOpened();
}

ContactSection::ContactSection(state::Store& store, const state::Cell<bool>& switchCell,
                               std::function<void(state::Store&, bool)> setSwitch, ContactTargets targets,
                               QWidget* parent)
    : QWidget(parent), store_(store), switchCell_(switchCell) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(kit::px(12));
    auto* switchRow = new QHBoxLayout;
    switch_ = new auth_ui::Switch(QString(), this);
    switchLabel_ = auth_ui::label(QString(), kit::kMedium, 14, style::neutral4);
    switchRow->addWidget(switch_);
    switchRow->addWidget(switchLabel_, 1);
    column->addLayout(switchRow);
    connect(switch_, &QAbstractButton::toggled, this,
            [this, setSwitch = std::move(setSwitch)](bool on) { setSwitch(store_, on); });

    auto field = [&](const l10n::TextPair& label, kit::KeyboardType keyboard, kit::FieldValidator check,
                     QString* typedForOther) {
        auto* built = new kit::MyTextFormField({.variant = kit::GeneralField,
                                                .labelText = kit::text(label),
                                                .hintText = kit::text(label),
                                                .keyboardType = keyboard,
                                                .validator = std::move(check)},
                                               store, this);
        connect(built->editor(), &QLineEdit::textEdited, this,
                [typedForOther](const QString& text) { *typedForOther = text; });
        column->addWidget(built);
        return built;
    };
    name_ = field(texts::kName, kit::KeyboardType::Text,
                  checkedBy([](const QString& text) { return text.size() >= 3; }, targets.name), &otherName_);
    phone_ = field(texts::kPhone, kit::KeyboardType::Number, checkedBy(Validators::validatePhoneNumber, targets.phone),
                   &otherPhone_);
    email_ = field(texts::kEmail, kit::KeyboardType::Email, checkedBy(Validators::validateEmail, targets.email),
                   &otherEmail_);

    store.watch(switchCell_, this, [this] { follow(); });
    for (const auto* cell : {&cells::initialName, &cells::initialPhone, &cells::initialEmail})
        store.watch(*cell, this, [this] { follow(); });
    follow();
    detached(loadOwnContact());
}

QCoro::Task<> ContactSection::loadOwnContact() {
    QPointer<ContactSection> self(this);
    auto loading = BrokenBoxImp().loadOwnContact(store_);
    co_await loading;
    if (self) Q_EMIT self->ownContactLoaded();
}

void ContactSection::follow() {
    const bool other = store_.read(switchCell_);
    if (switch_->isChecked() != other) {
        const QSignalBlocker quiet(switch_);
        switch_->setChecked(other);
    }
    const QString mode = kit::text(other ? texts::kOther : texts::kMyself);
    switchLabel_->setText(mode);
    switch_->setAccessibleName(mode);
    const std::pair<kit::MyTextFormField*, QString> shown[] = {
        {name_, other ? otherName_ : store_.read(cells::initialName)},
        {phone_, other ? otherPhone_ : store_.read(cells::initialPhone)},
        {email_, other ? otherEmail_ : store_.read(cells::initialEmail)}};
    for (const auto& [field, text] : shown) {
        field->editor()->setEnabled(other);
        field->box()->setFilled(other);
        if (field->text() == text) continue;
        field->editor()->setText(text);
        // A border drawn for the text before is checked again against the new one.
        if (field->box()->showsError()) field->validate();
    }
}

}  // namespace tw::communications
