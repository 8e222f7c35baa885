#include "UI/crewDocuments/crew_sheet.h"

#include "UI/crewDocuments/crew_question.h"

#include "l10n/crew_texts.h"
#include "l10n/ui_items_texts.h"
#include "state/all_cells.h"
#include "state/coalesced_update.h"
#include "state/store_guard.h"
#include "toolkit/app_host.h"
#include "toolkit/popup.h"
#include "toolkit/snack_bar.h"
#include "ui_items/bars/search_rules.h"
#include "ui_items/basics/icon_button.h"
#include "ui_items/basics/my_button.h"
#include "ui_items/basics/my_label.h"
#include "ui_items/basics/small_components.h"
#include "ui_items/dispatch/my_modal.h"
#include "ui_items/look.h"
#include "ui_items/rows/document_type_widget.h"
#include "ui_items/services/feature_services.h"
#include "ui_items/sheets/foot_bar.h"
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
    kit::featureServices().sheets[kit::Sheet::Crew] = [](const kit::MyModalFields& modal, QWidget*,
                                                         state::Store& store) -> QWidget* {
        return modal.screenNumber == 2 ? new CrewSheet(store) : nullptr;
    };
    return true;
}();

// A field on a text controller: the user's edits go to onEdited; the controller's own changes
// show without running it.
QLineEdit* controlledField(const std::shared_ptr<state::TextController>& controller, const QString& label,
                           QWidget* parent, std::function<void(const QString&)> onEdited) {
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

bool isCreate(state::Store& store) {
    return store.read(cells::crewDocumentsAddCrewModalState) == QLatin1String(kCreateMode);
}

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
    painter.drawText(rect().adjusted(side + kit::px(12), 0, -side - kit::px(12), 0), Qt::AlignVCenter | Qt::AlignLeft,
                     text());
    if (hasFocus()) {
        painter.setPen(QPen(style::primaryLightBlue, 1, Qt::DotLine));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

CrewSheet::CrewSheet(state::Store& store, QWidget* parent) : QWidget(parent), store_(store) {
    style::fillBackground(this, style::modalBackgroundColor);
    using namespace l10n::crew;
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(kit::px(20), kit::px(10), kit::px(20), kit::px(20));
    auto* close = new kit::IconButton({kit::Icon::Close, style::primaryBlue, 24}, this);
    close->setAccessibleName(kit::text(kClose));
    connect(close, &QAbstractButton::clicked, this, [this] { closeSheet(); });
    layout->addWidget(close, 0, Qt::AlignRight);

    layout->addWidget(new kit::MyLabel(
        {.text = kit::text(kCrewName), .color = style::neutral4, .fontSize = 14, .fontFamily = kit::kMedium}, this));
    crewName_ =
        controlledField(store.read(cells::crewNameController), kit::text(kCrewName), this, [this](const QString& text) {
            CrewDocumentsImp().setSearchFieldInputCrewName(store_, text);
            CrewDocumentsImp().checkButtonRule(store_);
        });
    layout->addWidget(crewName_);
    layout->addWidget(new kit::MyLabel(
        {.text = kit::text(kShipName), .color = style::neutral4, .fontSize = 14, .fontFamily = kit::kMedium}, this));
    shipName_ =
        controlledField(store.read(cells::shipNameController), kit::text(kShipName), this, [this](const QString& text) {
            CrewDocumentsImp().setSearchFieldInputShipName(store_, text);
            CrewDocumentsImp().checkButtonRule(store_);
        });
    layout->addWidget(shipName_);

    section_ = new CrewSectionHeader(kit::text(kCrew), this);
    connect(section_, &QAbstractButton::clicked, this, [this] {
        CrewDocumentsImp().setBoolCrewDocumentsAddCrewModalExpandedTile(
            store_, !store_.read(cells::boolCrewDocumentsAddCrewModalExpandedTile));
    });
    layout->addWidget(section_);
    sectionBody_ = new QWidget(this);
    auto* sectionLayout = new QVBoxLayout(sectionBody_);
    sectionLayout->setContentsMargins(0, 0, 0, 0);
    auto* seafarers = new QHBoxLayout;
    seafarers->addWidget(new kit::MyLabel({.text = kit::text(kSeafarers),
                                           .color = style::primaryDarkBlue,
                                           .fontSize = 16,
                                           .fontFamily = kit::kSemiBold},
                                          sectionBody_),
                         1);
    seafarers->addWidget(new kit::MyButton({.variant = kit::ButtonVariant::RaisedWithIcon,
                                            .text = kit::text(kAdd),
                                            .icon = kit::Icon::Plus,
                                            .onPressed = [this] { openPicker(); }},
                                           &store, sectionBody_));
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
    cancel_ =
        new kit::MyButton({.variant = kit::ButtonVariant::Outlined,
                           .text = kit::text(kCancel).toUpper(),
                           .onPressed = [this] { CrewDocumentsImp().resetFieldsCrewDocumentsAddCrewModal(store_); }},
                          &store, buttons_);
    row->addWidget(cancel_);
    layout->addWidget(buttons_);

    // One redraw after each operation, however many of the watched cells it wrote.
    auto* update = new state::CoalescedUpdate(this, [this] { redraw(); });
    for (const auto* cell :
         {&cells::boolListItemsCheckedMaritimeCrewDocumentsAddCrewModal,
          &cells::boolCrewDocumentsAddCrewModalExpandedTile, &cells::buttonBoolCrewDocumentsAddCrewModal})
        store.watch(*cell, this, [update] { update->request(); });
    for (const auto* cell :
         {&cells::searchFieldInputCrewNameCrewDocumentsAddCrewModal,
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
        save_ =
            new kit::MyButton({.variant = kit::ButtonVariant::Filled, .text = action, .onPressed = [this] { save(); }},
                              &store_, buttons_);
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
            texts->addWidget(new kit::MyLabel(
                {.text = name, .color = style::primaryDarkBlue, .fontSize = 16, .fontFamily = kit::kSemiBold},
                content));
            texts->addWidget(new kit::MyLabel({.text = MyConvert::formatNif(person->nif),
                                               .color = style::neutral4,
                                               .fontSize = 14,
                                               .fontFamily = kit::kRegular},
                                              content));
            row->addLayout(texts, 1);
            auto* remove = new kit::IconButton({kit::Icon::NoEntry, style::neutral5, 28}, content);
            remove->setAccessibleName(kit::text(kRemove) + QLatin1Char(' ') + name);
            connect(remove, &QAbstractButton::clicked, this, [this, i] { askRemoval(i); });
            row->addWidget(remove);
            rows->addLayout(row);
        }
    }
    rows->addStretch(1);
    kit::replaceRows(ticked_, content);
}

void CrewSheet::closeSheet() {
    CrewDocumentsImp().closeCrewSheet(store_);
    if (auto* popup = ui::Popup::of(this)) popup->dismiss();
}

void CrewSheet::openPicker() {
    ui::showSheet(this, new SeafarerPicker(store_),
                  {.heightFraction = 0.94, .dismissible = false, .closesOnBack = false});
}

void CrewSheet::askRemoval(int position) {
    using namespace l10n::crew;
    const auto ticked = store_.read(cells::listItemsCheckedMaritimeCrewDocumentsAddCrewModal);
    if (position < 0 || position >= int(ticked->size())) return;
    const auto person = ticked->at(size_t(position));
    QPointer<CrewSheet> self(this);
    askYesOrNo(this, store_, kRemoveCrewmateTitle, kRemoveCrewmateText, [self, person](const QuestionDialog& dialog) {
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
    });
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

const SaveTexts kCreateTexts{l10n::crew::kCrewNotSaved,
                             "error trying to save crew: ", l10n::crew::kCrewSavedListNotReloaded,
                             l10n::crew::kCrewSaved};
const SaveTexts kUpdateTexts{l10n::crew::kCrewNotUpdated,
                             "error trying to update crew: ", l10n::crew::kCrewUpdatedListNotReloaded,
                             l10n::crew::kCrewUpdated};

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
    QVariant user;
    bool userRead = false;
    try {
        user = co_await storedUser();
        userRead = true;
    } catch (...) {
        console::printLine(QString::fromUtf8(texts.failedLine) + errorText(std::current_exception()));
    }
    if (!userRead) {
        // The keyring refused: nothing was stored, and the sheet stays with what was typed.
        if (host) ui::showSnackBar(host, kit::text(texts.failed), ui::SnackKind::Failure);
        if (!self) co_return;
        saving_ = false;
        save_->setEnabled(true);
        Q_EMIT saveEnded();
        co_return;
    }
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

namespace {

kit::SearchSheetLook seafarerPickerLook() {
    return {.header = {.iconColour = style::primaryBlue,
                       .titleFamily = kit::kMedium,
                       .titleSize = 16,
                       .titleColour = style::neutral4,
                       .fieldFamily = kit::kRegular,
                       .fieldFrame = true,
                       .margins = {},
                       .backName = &l10n::crew::kBack,
                       .searchName = &l10n::crew::kSearch,
                       .closeSearchName = &l10n::crew::kClose},
            .margins = {20, 10, 20, 20}};
}

}  // namespace

SeafarerPicker::SeafarerPicker(state::Store& store, QWidget* parent)
    : kit::SearchSheet(kit::text(l10n::kit::kNameOrNif), kit::text(l10n::kit::kNameOrNif), seafarerPickerLook(),
                       parent),
      store_(store) {
    connect(header(), &kit::SearchHeader::backPressed, this, [this] { back(); });
    connect(header(), &kit::SearchHeader::searchPressed, this,
            [this] { CrewDocumentsImp().setSearchBoolMaritimeListCrewDocumentsAddCrewModal(store_, true); });
    connect(header(), &kit::SearchHeader::closeSearchPressed, this, [this] { closeSearch(); });
    connect(searchField(), &QLineEdit::textEdited, this, [this](const QString& text) {
        CrewDocumentsImp().setMaritimeTempList(
            store_, kit::searchCrewMembers(store_.read(cells::listMaritimeCrewDocumentsAddCrewModal), text));
    });
    auto* divider = new QFrame(this);
    divider->setFrameShape(QFrame::HLine);
    body()->insertWidget(0, divider);

    personsRow_ = new QWidget(this);
    auto* persons = new QHBoxLayout(personsRow_);
    persons->setContentsMargins(0, 0, 0, 0);
    persons->addWidget(new kit::MyLabel({.text = kit::text(l10n::crew::kPersons),
                                         .color = style::primaryDarkBlue,
                                         .fontSize = 16,
                                         .fontFamily = kit::kSemiBold}),
                       1);
    body()->insertWidget(1, personsRow_);

    nobody_ = new kit::MyLabel({.text = kit::text(l10n::crew::kNoSeafarers),
                                .textAlign = Qt::AlignCenter,
                                .color = style::neutral5,
                                .fontSize = 16,
                                .fontFamily = kit::kMedium});
    nobody_->setAccessibleName(nobody_->text());
    body()->addWidget(nobody_, 1);

    auto* buttons = new kit::FootBar({.filled = false, .topBorder = false, .margins = {}});
    auto* row = kit::buttonPair(
        {kit::text(l10n::crew::kCancel),
         [this] { CrewDocumentsImp().clearAllItemsCheckedFlagMaritimeListCrewDocumentsAddCrewModal(store_); },
         kit::ButtonVariant::Outlined},
        {kit::text(l10n::crew::kAdd), [this] { add(); }}, &store);
    row->setContentsMargins(0, 0, 0, 0);
    buttons->setLayout(row);
    setFoot(buttons);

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
    header()->showSearch(store_.read(cells::searchBoolMaritimeListCrewDocumentsAddCrewModal));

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
        selectAll_ = new kit::MyButton(
            {.variant = kit::ButtonVariant::DarkText, .text = link, .onPressed = [this] { selectOrUnselectAll(); }},
            &store_, personsRow_);
        personsRow_->layout()->addWidget(selectAll_);
    }
    rowsArea()->setVisible(!all->empty());
    nobody_->setVisible(all->empty());
    auto* content = new QWidget;
    auto* rows = new QVBoxLayout(content);
    rows->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < int(shown->size()); ++i) {
        const auto& person = shown->at(size_t(i));
        const bool isTicked = std::find(ticked->begin(), ticked->end(), person) != ticked->end();
        rows->addWidget(kit::DocumentTypeWidget::build({.position = i,
                                                        .screenNumber = 2,
                                                        .layout = 3,
                                                        .title = MyConvert::formatName(person->name),
                                                        .subtitle = MyConvert::formatNif(person->nif),
                                                        .isChecked = isTicked},
                                                       store_));
    }
    rows->addStretch(1);
    setRows(content);
    footBar()->setVisible(store_.read(cells::buttonBoolMaritimeListCrewDocumentsAddCrewModal));
}

void SeafarerPicker::selectOrUnselectAll() {
    CrewDocumentsImp model;
    if (store_.read(cells::listItemsCheckedMaritimeCrewDocumentsAddCrewModal)->size() ==
        store_.read(cells::tempListMaritimeCrewDocumentsAddCrewModal)->size())
        model.clearAllItemsCheckedFlagMaritimeListCrewDocumentsAddCrewModal(store_);
    else model.addAllItemsCheckedFlagMaritimeListCrewDocumentsAddCrewModal(store_);
}

void SeafarerPicker::closeSearch() {
    searchField()->clear();
    CrewDocumentsImp model;
    model.setSearchBoolMaritimeListCrewDocumentsAddCrewModal(store_, false);
    model.setMaritimeTempList(store_, store_.read(cells::listMaritimeCrewDocumentsAddCrewModal));
}

void SeafarerPicker::back() {
    state::Store& store = store_;
    closeSearch();
    if (!isCreate(store)) CrewDocumentsImp().checkIfCrewIsTheSameAsSavedOne(store);
    closeSheet();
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
    closeSheet();
}

}  // namespace tw::crew
