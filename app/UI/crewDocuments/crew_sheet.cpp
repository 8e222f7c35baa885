#include "UI/crewDocuments/crew_sheet.h"

#include "l10n/crew_texts.h"
#include "l10n/ui_items_texts.h"
#include "state/all_cells.h"
#include "state/coalesced_update.h"
#include "state/store_guard.h"
#include "toolkit/app_host.h"
#include "toolkit/popup.h"
#include "toolkit/snack_bar.h"
#include "ui_items/basics/icon_button.h"
#include "ui_items/basics/my_button.h"
#include "ui_items/basics/small_components.h"
#include "ui_items/dispatch/my_dialog.h"
#include "ui_items/dispatch/my_modal.h"
#include "ui_items/look.h"
#include "ui_items/bars/search_rules.h"
#include "ui_items/rows/document_type_widget.h"
#include "ui_items/services/feature_services.h"
#include "utils/app_error.h"
#include "utils/console.h"
#include "utils/convert.h"
#include "utils/detached.h"
#include "utils/secure_storage.h"
#include "view_model/crewDocuments/crew_documents_imp.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace tw::crew {

namespace {

const bool registered = [] {
    kit::featureServices().sheets[5] = [](const kit::MyModalFields& modal, QWidget*, state::Store& store) -> QWidget* {
        return modal.screenNumber == 2 ? new CrewSheet(store) : nullptr;
    };
    return true;
}();

QLabel* plainLabel(const QString& text, const QString& family, double units, const QColor& colour, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setFont(kit::face(family, units));
    label->setStyleSheet(QStringLiteral("color: %1").arg(colour.name()));
    return label;
}

void paintBackground(QWidget* widget) {
    widget->setAutoFillBackground(true);
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, style::modalBackgroundColor);
    widget->setPalette(palette);
}

// A field on a text controller: the user's edits go to onEdited; the controller's own changes
// show without running it.
QLineEdit* controlledField(const std::shared_ptr<state::TextController>& controller, const QString& label, QWidget* parent,
                           std::function<void(const QString&)> onEdited) {
    auto* field = new QLineEdit(controller->text(), parent);
    field->setAccessibleName(label);
    field->setFont(kit::face(kit::kRegular, 16));
    QObject::connect(field, &QLineEdit::textEdited, field, [controller, onEdited](const QString& text) {
        controller->setText(text);
        onEdited(text);
    });
    QObject::connect(controller.get(), &state::TextController::textChanged, field, [field](const QString& text) {
        if (field->text() != text) field->setText(text);
    });
    return field;
}

// Replaces what a scroll area shows; the old content goes once the running signal has returned.
void replaceContent(QScrollArea* area, QWidget* content) {
    if (QWidget* old = area->takeWidget()) {
        old->hide();
        old->deleteLater();
    }
    area->setWidget(content);
}

bool isCreate(state::Store& store) { return store.read(cells::crewDocumentsAddCrewModalState) == QLatin1String(kCreateMode); }

}  // namespace

CrewSectionHeader::CrewSectionHeader(const QString& title, QWidget* parent) : QAbstractButton(parent) {
    setText(title);
    setAccessibleName(title);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void CrewSectionHeader::setOpen(bool open) {
    open_ = open;
    update();
}

kit::Icon CrewSectionHeader::arrow() const { return open_ ? kit::Icon::ExpandLess : kit::Icon::ExpandMore; }

QColor CrewSectionHeader::arrowColour() const { return open_ ? style::primaryBlue : style::neutral5; }

QSize CrewSectionHeader::sizeHint() const { return {kit::px(300), kit::px(48)}; }

void CrewSectionHeader::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const int side = kit::px(24);
    const int top = (height() - side) / 2;
    painter.drawPixmap(0, top, kit::iconPixmap(kit::Icon::Group, style::primaryBlue, side));
    painter.drawPixmap(width() - side, top, kit::iconPixmap(arrow(), arrowColour(), side));
    painter.setFont(kit::face(kit::kSemiBold, 16));
    painter.setPen(style::primaryDarkBlue);
    painter.drawText(rect().adjusted(side + kit::px(12), 0, -side - kit::px(12), 0), Qt::AlignVCenter | Qt::AlignLeft, text());
    if (hasFocus()) {
        painter.setPen(QPen(style::primaryLightBlue, 1, Qt::DotLine));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

CrewSheet::CrewSheet(state::Store& store, QWidget* parent) : QWidget(parent), store_(store) {
    paintBackground(this);
    using namespace l10n::crew;
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(kit::px(20), kit::px(10), kit::px(20), kit::px(20));
    auto* close = new kit::IconButton({kit::Icon::Close, style::primaryBlue, 24}, this);
    close->setAccessibleName(kit::text(kClose));
    connect(close, &QAbstractButton::clicked, this, [this] { closeSheet(); });
    layout->addWidget(close, 0, Qt::AlignRight);

    layout->addWidget(plainLabel(kit::text(kCrewName), kit::kMedium, 14, style::neutral4, this));
    crewName_ = controlledField(store.read(cells::crewNameController), kit::text(kCrewName), this, [this](const QString& text) {
        CrewDocumentsImp().setSearchFieldInputCrewName(store_, text);
        CrewDocumentsImp().checkButtonRule(store_);
    });
    layout->addWidget(crewName_);
    layout->addWidget(plainLabel(kit::text(kShipName), kit::kMedium, 14, style::neutral4, this));
    shipName_ = controlledField(store.read(cells::shipNameController), kit::text(kShipName), this, [this](const QString& text) {
        CrewDocumentsImp().setSearchFieldInputShipName(store_, text);
        CrewDocumentsImp().checkButtonRule(store_);
    });
    layout->addWidget(shipName_);

    section_ = new CrewSectionHeader(kit::text(kCrew), this);
    connect(section_, &QAbstractButton::clicked, this, [this] {
        CrewDocumentsImp().setBoolCrewDocumentsAddCrewModalExpandedTile(store_,
                                                                        !store_.read(cells::boolCrewDocumentsAddCrewModalExpandedTile));
    });
    layout->addWidget(section_);
    sectionBody_ = new QWidget(this);
    auto* sectionLayout = new QVBoxLayout(sectionBody_);
    sectionLayout->setContentsMargins(0, 0, 0, 0);
    auto* seafarers = new QHBoxLayout;
    seafarers->addWidget(plainLabel(kit::text(kSeafarers), kit::kSemiBold, 16, style::primaryDarkBlue, sectionBody_), 1);
    seafarers->addWidget(new kit::MyButton(
        {.variant = 11, .text = kit::text(kAdd), .icon = kit::Icon::Plus, .onPressed = [this] { openPicker(); }}, &store,
        sectionBody_));
    sectionLayout->addLayout(seafarers);
    ticked_ = new QScrollArea(sectionBody_);
    ticked_->setWidgetResizable(true);
    ticked_->setFrameShape(QFrame::NoFrame);
    ticked_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    sectionLayout->addWidget(ticked_, 1);
    layout->addWidget(sectionBody_, 1);

    buttons_ = new QWidget(this);
    auto* row = new QHBoxLayout(buttons_);
    row->setContentsMargins(0, 0, 0, 0);
    cancel_ = new kit::MyButton({.variant = 10, .text = kit::text(kCancel).toUpper(), .onPressed = [this] {
                                     CrewDocumentsImp().resetFieldsCrewDocumentsAddCrewModal(store_);
                                 }},
                                &store, buttons_);
    row->addWidget(cancel_);
    layout->addWidget(buttons_);

    // One redraw after each operation, however many of the watched cells it wrote.
    auto* update = new state::CoalescedUpdate(this, [this] { redraw(); });
    for (const auto* cell : {&cells::boolListItemsCheckedMaritimeCrewDocumentsAddCrewModal,
                             &cells::boolCrewDocumentsAddCrewModalExpandedTile, &cells::buttonBoolCrewDocumentsAddCrewModal})
        store.watch(*cell, this, [update] { update->request(); });
    for (const auto* cell : {&cells::searchFieldInputCrewNameCrewDocumentsAddCrewModal,
                             &cells::searchFieldInputShipNameCrewDocumentsAddCrewModal, &cells::crewDocumentsAddCrewModalState})
        store.watch(*cell, this, [update] { update->request(); });
    store.watch(cells::listItemsCheckedMaritimeCrewDocumentsAddCrewModal, this, [update] { update->request(); });
    redraw();
}

void CrewSheet::redraw() {
    using namespace l10n::crew;
    const bool open = store_.read(cells::boolCrewDocumentsAddCrewModalExpandedTile);
    section_->setOpen(open);
    sectionBody_->setVisible(open);
    buttons_->setVisible(store_.read(cells::buttonBoolCrewDocumentsAddCrewModal));
    // The mode shows only in the save button's label.
    const QString action = kit::text(isCreate(store_) ? kSave : kUpdate).toUpper();
    if (!save_ || save_->fields().text != action) {
        if (save_) {
            save_->hide();
            save_->deleteLater();
        }
        save_ = new kit::MyButton({.variant = 0, .text = action, .onPressed = [this] { save(); }}, &store_, buttons_);
        buttons_->layout()->addWidget(save_);
    }
    save_->setEnabled(!saving_);

    auto* content = new QWidget;
    auto* rows = new QVBoxLayout(content);
    rows->setContentsMargins(0, 0, 0, 0);
    if (store_.read(cells::boolListItemsCheckedMaritimeCrewDocumentsAddCrewModal)) {
        const auto ticked = store_.read(cells::listItemsCheckedMaritimeCrewDocumentsAddCrewModal);
        for (int i = 0; i < int(ticked->size()); ++i) {
            const auto& person = ticked->at(size_t(i));
            rows->addWidget(new kit::MyTileDivider(content));
            auto* row = new QHBoxLayout;
            auto* texts = new QVBoxLayout;
            const QString name = MyConvert::formatName(person->name);
            texts->addWidget(plainLabel(name, kit::kSemiBold, 16, style::primaryDarkBlue, content));
            texts->addWidget(plainLabel(MyConvert::formatNif(person->nif), kit::kRegular, 14, style::neutral4, content));
            row->addLayout(texts, 1);
            auto* remove = new kit::IconButton({kit::Icon::NoEntry, style::neutral5, 28}, content);
            remove->setAccessibleName(kit::text(kRemove) + QLatin1Char(' ') + name);
            connect(remove, &QAbstractButton::clicked, this, [this, i] { askRemoval(i); });
            row->addWidget(remove);
            rows->addLayout(row);
        }
    }
    rows->addStretch(1);
    replaceContent(ticked_, content);
}

void CrewSheet::closeSheet() {
    CrewDocumentsImp().closeCrewSheet(store_);
    if (auto* popup = ui::Popup::of(this)) popup->dismiss();
}

void CrewSheet::openPicker() {
    ui::showSheet(this, new SeafarerPicker(store_), {.heightFraction = 0.94, .dismissible = false, .closesOnBack = false});
}

void CrewSheet::askRemoval(int position) {
    using namespace l10n::crew;
    const auto ticked = store_.read(cells::listItemsCheckedMaritimeCrewDocumentsAddCrewModal);
    if (position < 0 || position >= int(ticked->size())) return;
    const auto person = ticked->at(size_t(position));
    auto dialog = std::make_shared<QPointer<ui::Popup>>();
    QPointer<CrewSheet> self(this);
    *dialog = kit::openDialog(
        this, store_,
        {.dialogNumber = 1, .title = kit::text(kRemoveCrewmateTitle), .text = kit::text(kRemoveCrewmateText),
         .leftButtonText = kit::text(kNo).toUpper(), .rightButtonText = kit::text(kYes).toUpper(),
         .onLeftPressed = [dialog] { if (*dialog) (*dialog)->dismiss(); },
         .onRightPressed = [self, person, dialog] {
             if (!self || !*dialog) return;
             state::Store& store = self->store_;
             CrewDocumentsImp model;
             // The person as ticked when the dialog opened; a second press finds nobody to remove.
             if (std::find(store.read(cells::listItemsCheckedMaritimeCrewDocumentsAddCrewModal)->begin(),
                           store.read(cells::listItemsCheckedMaritimeCrewDocumentsAddCrewModal)->end(),
                           person) != store.read(cells::listItemsCheckedMaritimeCrewDocumentsAddCrewModal)->end()) {
                 model.deleteItemCheckedFlagMaritimeListCrewDocumentsAddCrewModal(store, person);
                 if (!isCreate(store)) {
                     model.checkIfCrewIsTheSameAsSavedOne(store);
                     model.keepRemoval(store, person);
                 }
                 ui::showSnackBar(self, kit::text(l10n::crew::kCrewmateRemoved), ui::SnackKind::Success);
             }
             (*dialog)->dismiss();
         }});
}

void CrewSheet::save() {
    // One press saves once: a second one while the save runs does nothing.
    if (saving_) return;
    saving_ = true;
    save_->setEnabled(false);
    detached(write(isCreate(store_)));
}

namespace {

// Ends a save: the message over the host, the sheet reset and closed.
void endSave(QPointer<CrewSheet> sheet, QPointer<ui::AppHost> host, state::StoreGuard store, const l10n::TextPair& text,
             ui::SnackKind kind) {
    if (host) ui::showSnackBar(host, kit::text(text), kind);
    if (sheet) {
        Q_EMIT sheet->saveEnded();
        sheet->closeSheet();
    } else if (store) {
        CrewDocumentsImp().closeCrewSheet(*store);
    }
}

// What a save says, in each mode.
struct SaveTexts {
    l10n::TextPair failed;
    const char* failedLine;
    l10n::TextPair listNotReloaded;
    l10n::TextPair done;
};

const SaveTexts kCreateTexts{l10n::crew::kCrewNotSaved, "error trying to save crew: ", l10n::crew::kCrewSavedListNotReloaded,
                             l10n::crew::kCrewSaved};
const SaveTexts kUpdateTexts{l10n::crew::kCrewNotUpdated, "error trying to update crew: ",
                             l10n::crew::kCrewUpdatedListNotReloaded, l10n::crew::kCrewUpdated};

QCoro::Task<QVariant> storedUser() {
    const auto user = co_await SecureStorage().getValueByKey(QString(SecureStorage::kIdUserEntity));
    co_return user ? QVariant(*user) : QVariant();
}

}  // namespace

QCoro::Task<> CrewSheet::write(bool creating) {
    QPointer<CrewSheet> self(this);
    QPointer<ui::AppHost> host = ui::AppHost::of(this);
    state::Store& store = store_;
    const state::StoreGuard alive(&store);
    const SaveTexts& texts = creating ? kCreateTexts : kUpdateTexts;
    const QVariant user = co_await storedUser();
    if (!alive) co_return;
    const CrewDetailsModel crew{creating ? 0 : store.read(cells::chosenCrewId),
                                store.read(cells::searchFieldInputCrewNameCrewDocumentsAddCrewModal),
                                store.read(cells::searchFieldInputShipNameCrewDocumentsAddCrewModal), user.toString()};
    try {
        if (creating) {
            QList<CrewMemberDetailsModel> members;
            for (const auto& person : *store.read(cells::listItemsCheckedMaritimeCrewDocumentsAddCrewModal))
                members.append({person->name, person->nif, 0, user.toString()});
            co_await CrewDocumentsImp().saveCrew(crew, members);
        } else {
            co_await CrewDocumentsImp().updateCrew(crew);
            if (!alive) co_return;
            CrewDocumentsImp().completePendingLists(store);
            co_await CrewDocumentsImp().updateCrewMembers(store, crew.id);
        }
    } catch (...) {
        const QString error = errorText(std::current_exception());
        endSave(self, host, alive, texts.failed, ui::SnackKind::Failure);
        console::printLine(QString::fromUtf8(texts.failedLine) + error);
        co_return;
    }
    try {
        if (alive) co_await CrewDocumentsImp().getCrewsBD(store);
    } catch (...) {
        const QString error = errorText(std::current_exception());
        endSave(self, host, alive, texts.listNotReloaded, ui::SnackKind::Partial);
        console::printLine(QStringLiteral("Error trying to get crews: ") + error);
        co_return;
    }
    if (alive) store.toggle(cells::refreshFlagCrewDocuments);
    endSave(self, host, alive, texts.done, ui::SnackKind::Success);
}

SeafarerPicker::SeafarerPicker(state::Store& store, QWidget* parent) : QWidget(parent), store_(store) {
    paintBackground(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(kit::px(20), kit::px(10), kit::px(20), kit::px(20));
    top_ = new QWidget(this);
    new QHBoxLayout(top_);
    top_->layout()->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(top_);
    auto* divider = new QFrame(this);
    divider->setFrameShape(QFrame::HLine);
    layout->addWidget(divider);

    personsRow_ = new QWidget(this);
    auto* persons = new QHBoxLayout(personsRow_);
    persons->setContentsMargins(0, 0, 0, 0);
    persons->addWidget(plainLabel(kit::text(l10n::crew::kPersons), kit::kSemiBold, 16, style::primaryDarkBlue, personsRow_), 1);
    layout->addWidget(personsRow_);

    list_ = new QScrollArea(this);
    list_->setWidgetResizable(true);
    list_->setFrameShape(QFrame::NoFrame);
    list_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    layout->addWidget(list_, 1);
    nobody_ = plainLabel(kit::text(l10n::crew::kNoSeafarers), kit::kMedium, 16, style::neutral5, this);
    nobody_->setAlignment(Qt::AlignCenter);
    nobody_->setWordWrap(true);
    nobody_->setAccessibleName(nobody_->text());
    layout->addWidget(nobody_, 1);

    buttons_ = new QWidget(this);
    auto* row = new QHBoxLayout(buttons_);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new kit::MyButton({.variant = 10, .text = kit::text(l10n::crew::kCancel).toUpper(), .onPressed = [this] {
                                          CrewDocumentsImp().clearAllItemsCheckedFlagMaritimeListCrewDocumentsAddCrewModal(store_);
                                      }},
                                     &store, buttons_));
    row->addWidget(new kit::MyButton(
        {.variant = 0, .text = kit::text(l10n::crew::kAdd).toUpper(), .onPressed = [this] { add(); }}, &store, buttons_));
    layout->addWidget(buttons_);

    // One redraw after each operation: the button row's flag, read then, is written after the
    // watched cells.
    auto* update = new state::CoalescedUpdate(this, [this] { redraw(); });
    store.watch(cells::refreshFlagMaritimeListCrewDocumentsAddCrewModal, this, [update] { update->request(); });
    store.watch(cells::searchBoolMaritimeListCrewDocumentsAddCrewModal, this, [update] { update->request(); });
    store.watch(cells::tempListMaritimeCrewDocumentsAddCrewModal, this, [update] { update->request(); });
    store.watch(cells::listMaritimeCrewDocumentsAddCrewModal, this, [update] { update->request(); });
    store.watch(cells::listItemsCheckedMaritimeCrewDocumentsAddCrewModal, this, [update] { update->request(); });
    redraw();
}

void SeafarerPicker::redraw() {
    const bool searching = store_.read(cells::searchBoolMaritimeListCrewDocumentsAddCrewModal);
    // The top row changes only when the search opens or closes, so that typing keeps its field.
    const bool topIsSearch = search_ != nullptr;
    if (top_->layout()->count() == 0 || topIsSearch != searching) {
        while (auto* item = top_->layout()->takeAt(0)) {
            if (item->widget()) item->widget()->deleteLater();
            delete item;
        }
        search_ = nullptr;
        auto* row = static_cast<QHBoxLayout*>(top_->layout());
        auto* back = new kit::IconButton({kit::Icon::ArrowBack, style::primaryBlue, 24}, top_);
        back->setAccessibleName(kit::text(l10n::crew::kBack));
        connect(back, &QAbstractButton::clicked, this, [this] { this->back(); });
        row->addWidget(back);
        const QString hint = kit::text(l10n::kit::kNameOrNif);
        if (searching) {
            search_ = new QLineEdit(top_);
            search_->setPlaceholderText(hint);
            search_->setAccessibleName(hint);
            connect(search_, &QLineEdit::textEdited, this, [this](const QString& text) {
                CrewDocumentsImp().setMaritimeTempList(
                    store_, kit::searchCrewMembers(store_.read(cells::listMaritimeCrewDocumentsAddCrewModal), text));
            });
            row->addWidget(search_, 1);
            auto* close = new kit::IconButton({kit::Icon::Close, style::primaryBlue, 24}, top_);
            close->setAccessibleName(kit::text(l10n::crew::kClose));
            connect(close, &QAbstractButton::clicked, this, [this] { closeSearch(); });
            row->addWidget(close);
            search_->setFocus();
        } else {
            row->addWidget(plainLabel(hint, kit::kMedium, 16, style::neutral4, top_), 1);
            auto* open = new kit::IconButton({kit::Icon::Search, style::primaryBlue, 24}, top_);
            open->setAccessibleName(kit::text(l10n::crew::kSearch));
            connect(open, &QAbstractButton::clicked, this,
                    [this] { CrewDocumentsImp().setSearchBoolMaritimeListCrewDocumentsAddCrewModal(store_, true); });
            row->addWidget(open);
        }
    }

    const auto all = store_.read(cells::listMaritimeCrewDocumentsAddCrewModal);
    const auto shown = store_.read(cells::tempListMaritimeCrewDocumentsAddCrewModal);
    const auto ticked = store_.read(cells::listItemsCheckedMaritimeCrewDocumentsAddCrewModal);
    personsRow_->setVisible(!shown->empty());
    const QString link = kit::text(ticked->size() == shown->size() ? l10n::kit::kUnselectAll : l10n::kit::kSelectAll);
    if (!selectAll_ || selectAll_->fields().text != link) {
        if (selectAll_) {
            selectAll_->hide();
            selectAll_->deleteLater();
        }
        selectAll_ = new kit::MyButton({.variant = 3, .text = link, .onPressed = [this] { selectOrUnselectAll(); }}, &store_,
                                       personsRow_);
        personsRow_->layout()->addWidget(selectAll_);
    }
    list_->setVisible(!all->empty());
    nobody_->setVisible(all->empty());
    auto* content = new QWidget;
    auto* rows = new QVBoxLayout(content);
    rows->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < int(shown->size()); ++i) {
        const auto& person = shown->at(size_t(i));
        const bool isTicked = std::find(ticked->begin(), ticked->end(), person) != ticked->end();
        rows->addWidget(kit::DocumentTypeWidget::build({.position = i, .screenNumber = 2, .layout = 3,
                                                        .title = MyConvert::formatName(person->name),
                                                        .subtitle = MyConvert::formatNif(person->nif), .isChecked = isTicked},
                                                       store_));
    }
    rows->addStretch(1);
    replaceContent(list_, content);
    buttons_->setVisible(store_.read(cells::buttonBoolMaritimeListCrewDocumentsAddCrewModal));
}

void SeafarerPicker::selectOrUnselectAll() {
    CrewDocumentsImp model;
    if (store_.read(cells::listItemsCheckedMaritimeCrewDocumentsAddCrewModal)->size() ==
        store_.read(cells::tempListMaritimeCrewDocumentsAddCrewModal)->size())
        model.clearAllItemsCheckedFlagMaritimeListCrewDocumentsAddCrewModal(store_);
    else
        model.addAllItemsCheckedFlagMaritimeListCrewDocumentsAddCrewModal(store_);
}

void SeafarerPicker::closeSearch() {
    CrewDocumentsImp model;
    model.setSearchBoolMaritimeListCrewDocumentsAddCrewModal(store_, false);
    model.setMaritimeTempList(store_, store_.read(cells::listMaritimeCrewDocumentsAddCrewModal));
}

void SeafarerPicker::back() {
    state::Store& store = store_;
    closeSearch();
    if (!isCreate(store)) CrewDocumentsImp().checkIfCrewIsTheSameAsSavedOne(store);
    if (auto* popup = ui::Popup::of(this)) popup->dismiss();
}

void SeafarerPicker::add() {
    state::Store& store = store_;
    closeSearch();
    if (!isCreate(store)) {
        CrewDocumentsImp model;
        model.checkIfCrewIsTheSameAsSavedOne(store);
        model.keepTickedAsPending(store);
    }
    ui::showSnackBar(this, kit::text(l10n::crew::kCrewmatesAdded), ui::SnackKind::Success);
    if (auto* popup = ui::Popup::of(this)) popup->dismiss();
}

}  // namespace tw::crew
