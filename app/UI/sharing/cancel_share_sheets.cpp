#include "UI/sharing/cancel_share_sheets.h"

#include "UI/sharing/share_route.h"
#include "UI/sharing/sheet_parts.h"
#include "l10n/sharing_texts.h"
#include "state/all_cells.h"
#include "state/coalesced_update.h"
#include "toolkit/popup.h"
#include "ui_items/basics/icon_button.h"
#include "ui_items/basics/my_label.h"
#include "ui_items/basics/small_components.h"
#include "ui_items/dispatch/my_dialog.h"
#include "ui_items/dispatch/my_modal.h"
#include "ui_items/look.h"
#include "ui_items/services/choice_row_services.h"
#include "ui_items/services/feature_services.h"
#include "utils/convert.h"
#include "view_model/confirmPin/confirm_pin_model.h"
#include "view_model/sharing/cancel_share_documents_modal_model.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QScrollArea>
#include <QVBoxLayout>

#include <memory>

namespace tw::sharing_ui {

namespace {

namespace texts = l10n::sharing;
using sharing::CancelShareDocumentsModalModelImp;
using sharing::CancelShareSeveralDocumentsModalModelImp;

const bool registered = [] {
    auto& services = kit::featureServices();
    services.sheets[8] = [](const kit::MyModalFields&, QWidget*, state::Store& store) -> QWidget* {
        return new CancelShareDocumentsSheet(store);
    };
    services.sheets[10] = [](const kit::MyModalFields&, QWidget*, state::Store& store) -> QWidget* {
        return new CancelShareSeveralDocumentsSheet(store);
    };
    auto& rows = kit::choiceRowServices();
    rows.cancelShareRecipients = {
        [](state::Store& store, const std::shared_ptr<PersonObject>& person) {
            CancelShareDocumentsModalModelImp().addItemCheckedFlagCancelDocumentsShareModal(store, person);
        },
        [](state::Store& store, const std::shared_ptr<PersonObject>& person) {
            CancelShareDocumentsModalModelImp().deleteItemCheckedFlagCancelDocumentsShareModal(store, person);
        }};
    rows.cancelSeveralShareRecipients = {
        [](state::Store& store, const std::shared_ptr<PersonObject>& person) {
            CancelShareSeveralDocumentsModalModelImp().addItemCheckedFlagCancelSeveralDocumentsShareModal(store, person);
        },
        [](state::Store& store, const std::shared_ptr<PersonObject>& person) {
            CancelShareSeveralDocumentsModalModelImp().deleteItemCheckedFlagCancelSeveralDocumentsShareModal(store, person);
        }};
    return true;
}();

// The confirmation of both sheets; "sim" opens the Confirm PIN screen over it, once per answer.
void confirmCancellation(QWidget* sheet, state::Store& store) {
    kit::MyDialogFields dialog;
    dialog.dialogNumber = 4;
    dialog.title = kit::text(texts::kConfirmation);
    dialog.question = kit::text(texts::kUnshareQuestion);
    dialog.info = kit::text(texts::kUnshareInfo);
    dialog.leftButtonText = kit::text(texts::kNo);
    dialog.rightButtonText = kit::text(texts::kYes);
    auto question = std::make_shared<QPointer<ui::Popup>>();
    auto pinPage = std::make_shared<QPointer<ui::Popup>>();
    QPointer<QWidget> from(sheet);
    state::Store* ref = &store;
    dialog.onLeftPressed = [question] {
        if (*question) (*question)->dismiss();
    };
    dialog.onRightPressed = [from, ref, question, pinPage] {
        if (!from || !*question || *pinPage) return;
        confirm_pin::ConfirmPinImp().setIndex(*ref, confirm_pin::kShareOrRevokeIndex);
        *pinPage = pushConfirmPin(from, *question, *ref);
    };
    *question = kit::openDialog(sheet, store, dialog);
}

QScrollArea* newScroll() {
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return scroll;
}

QVBoxLayout* sheetColumn(QWidget* sheet, SearchHeader* header, QScrollArea* scroll) {
    paintSheet(sheet);
    auto* column = new QVBoxLayout(sheet);
    column->setContentsMargins(0, kit::px(8), 0, 0);
    column->setSpacing(0);
    column->addWidget(header);
    column->addWidget(scroll, 1);
    auto* footSlot = new QVBoxLayout;
    footSlot->setContentsMargins(0, 0, 0, 0);
    column->addLayout(footSlot);
    return footSlot;
}

kit::MyLabel* sectionLabel(const QString& text) {
    return new kit::MyLabel({.text = text, .color = style::neutral5, .fontSize = 14, .fontFamily = kit::kSemiBold});
}

void replaceFoot(QWidget*& foot, QVBoxLayout* slot, QWidget* next) {
    if (foot) {
        foot->hide();
        foot->deleteLater();
    }
    foot = next;
    if (foot) slot->addWidget(foot);
}

}  // namespace

SearchHeader::SearchHeader(const QString& title, const QString& hint, QWidget* parent) : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(kit::px(8), 0, kit::px(8), kit::px(8));
    auto* back = new kit::IconButton({.icon = kit::Icon::ArrowBack, .colour = style::neutral2});
    back->setAccessibleName(kit::text(texts::kBack));
    connect(back, &QAbstractButton::clicked, this, &SearchHeader::backPressed);
    title_ = new kit::MyLabel({.text = title, .color = style::neutral2, .fontSize = 18, .fontFamily = kit::kSemiBold});
    field_ = new QLineEdit;
    field_->setFrame(false);
    field_->setPlaceholderText(hint);
    field_->setAccessibleName(hint);
    field_->setFont(kit::face(kit::kMedium, 16));
    toggle_ = new kit::IconButton({.icon = kit::Icon::Search, .colour = style::neutral2});
    connect(toggle_, &QAbstractButton::clicked, this, [this] { searching_ ? Q_EMIT closeSearchPressed() : Q_EMIT searchPressed(); });
    row->addWidget(back);
    row->addWidget(title_, 1);
    row->addWidget(field_, 1);
    row->addWidget(toggle_);
    showSearch(false);
}

void SearchHeader::showSearch(bool searching) {
    const bool opened = searching && !searching_;
    searching_ = searching;
    title_->setVisible(!searching);
    field_->setVisible(searching);
    toggle_->setSymbol(searching ? kit::Icon::Close : kit::Icon::Search);
    toggle_->setAccessibleName(kit::text(searching ? texts::kCloseSearch : texts::kSearch));
    if (opened) field_->setFocus(Qt::OtherFocusReason);
}

// ---- sheet 8 -------------------------------------------------------------------------------------

CancelShareDocumentsSheet::CancelShareDocumentsSheet(state::Store& store, QWidget* parent)
    : QWidget(parent), store_(store), header_(new SearchHeader(kit::text(texts::kUserIdentity), kit::text(texts::kNameOrNif))),
      scroll_(newScroll()) {
    setObjectName(QStringLiteral("CancelShareDocumentsSheet"));
    footSlot_ = sheetColumn(this, header_, scroll_);
    connect(header_, &SearchHeader::backPressed, this, &CancelShareDocumentsSheet::back);
    connect(header_, &SearchHeader::searchPressed, this,
            [this] { CancelShareDocumentsModalModelImp().setSearchBoolCancelDocumentsShareModal(store_, true); });
    connect(header_, &SearchHeader::closeSearchPressed, this, &CancelShareDocumentsSheet::closeSearch);
    connect(header_->field(), &QLineEdit::textEdited, this,
            [this](const QString& text) { CancelShareDocumentsModalModelImp().search(store_, text); });
    auto* update = new state::CoalescedUpdate(this, [this] { rebuild(); });
    const auto request = [update] { update->request(); };
    store.watch(cells::refreshFlagCancelDocumentsShareModal, this, request);
    store.watch(cells::searchBoolCancelDocumentsShareModal, this, request);
    store.watch(cells::tempListDocumentsCancelShareModal, this, request);
    store.watch(cells::buttonBoolCancelDocumentsShareModal, this, request);
    rebuild();
}

void CancelShareDocumentsSheet::rebuild() {
    header_->showSearch(store_.read(cells::searchBoolCancelDocumentsShareModal));
    const auto shown = store_.read(cells::tempListDocumentsCancelShareModal);
    const auto ticked = store_.read(cells::listItemsCheckedCancelDocumentsShareModal);
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, kit::px(16));
    column->setSpacing(0);
    column->addWidget(new kit::MyTileDivider);
    auto* line = new QHBoxLayout;
    line->setContentsMargins(kit::px(16), kit::px(8), kit::px(8), kit::px(8));
    line->addWidget(sectionLabel(kit::text(texts::kUserIdentity)), 1);
    const bool allTicked = ticked->size() == shown->size();
    line->addWidget(link(kit::text(allTicked ? texts::kUnselectAll : texts::kSelectAll), [this, allTicked] {
        CancelShareDocumentsModalModelImp model;
        if (allTicked) model.clearAllItemsCheckedFlagCancelDocumentsShareModal(store_);
        else model.addAllItemsCheckedFlagCancelDocumentsShareModal(store_);
    }));
    column->addLayout(line);
    addPersonRows(column, store_, QList<std::shared_ptr<PersonObject>>(shown->begin(), shown->end()), ticked, 1);
    column->addStretch(1);
    replaceContent(scroll_, content);

    QWidget* foot = nullptr;
    if (store_.read(cells::buttonBoolCancelDocumentsShareModal))
        foot = footBar(
            kit::text(texts::kCancel),
            [this] { CancelShareDocumentsModalModelImp().clearAllItemsCheckedFlagCancelDocumentsShareModal(store_); },
            kit::text(texts::kCancelSharing) + QStringLiteral(" (") + QString::number(ticked->size()) + u')',
            [this] { confirmCancellation(this, store_); });
    replaceFoot(foot_, footSlot_, foot);
}

void CancelShareDocumentsSheet::closeSearch() {
    header_->field()->clear();
    CancelShareDocumentsModalModelImp model;
    model.setSearchBoolCancelDocumentsShareModal(store_, false);
    model.setCancelDocumentsShareModalTempList(store_, store_.read(cells::listDocumentsCancelShareModal));
}

void CancelShareDocumentsSheet::back() {
    CancelShareDocumentsModalModelImp().clearAllItemsCheckedFlagCancelDocumentsShareModal(store_);
    closeSearch();
    closePopupOf(this);
}

// ---- sheet 10 ------------------------------------------------------------------------------------

CancelShareSeveralDocumentsSheet::CancelShareSeveralDocumentsSheet(state::Store& store, QWidget* parent)
    : QWidget(parent), store_(store), header_(new SearchHeader(kit::text(texts::kUserDocument), kit::text(texts::kUserDocument))),
      scroll_(newScroll()) {
    setObjectName(QStringLiteral("CancelShareSeveralDocumentsSheet"));
    footSlot_ = sheetColumn(this, header_, scroll_);
    connect(header_, &SearchHeader::backPressed, this, &CancelShareSeveralDocumentsSheet::back);
    connect(header_, &SearchHeader::searchPressed, this,
            [this] { CancelShareSeveralDocumentsModalModelImp().setSearchBoolCancelSeveralDocumentsShareModal(store_, true); });
    connect(header_, &SearchHeader::closeSearchPressed, this, &CancelShareSeveralDocumentsSheet::closeSearch);
    connect(header_->field(), &QLineEdit::textEdited, this,
            [this](const QString& text) { CancelShareSeveralDocumentsModalModelImp().search(store_, text); });
    auto* update = new state::CoalescedUpdate(this, [this] { rebuild(); });
    const auto request = [update] { update->request(); };
    store.watch(cells::refreshFlagCancelSeveralDocumentsShareModal, this, request);
    store.watch(cells::searchBoolCancelSeveralDocumentsShareModal, this, request);
    store.watch(cells::tempListSeveralDocumentsCancelShareModal, this, request);
    store.watch(cells::buttonBoolCancelSeveralDocumentsShareModal, this, request);
    rebuild();
}

void CancelShareSeveralDocumentsSheet::rebuild() {
    header_->showSearch(store_.read(cells::searchBoolCancelSeveralDocumentsShareModal));
    const auto panels = store_.read(cells::tempListSeveralDocumentsCancelShareModal);
    const auto ticked = store_.read(cells::listItemsCheckedCancelSeveralDocumentsShareModal);
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, kit::px(16));
    column->setSpacing(kit::px(8));
    for (int i = 0; i < int(panels->size()); ++i) {
        const auto panel = panels->at(size_t(i));
        auto* header = new PanelHeader(panel->title, MyConvert::formatName(panel->detail), panel->isExpanded);
        connect(header, &QAbstractButton::clicked, this, [this, i] {
            CancelShareSeveralDocumentsModalModelImp().setCancelSeveralDocumentsShareModalExpansionPanelBool(store_, i);
        });
        column->addWidget(header);
        if (!panel->isExpanded) continue;
        auto* body = new QWidget;
        auto* rows = new QVBoxLayout(body);
        rows->setContentsMargins(0, 0, 0, 0);
        rows->setSpacing(0);
        auto* line = new QHBoxLayout;
        line->setContentsMargins(kit::px(16), kit::px(4), kit::px(8), kit::px(4));
        line->addWidget(sectionLabel(kit::text(texts::kUsers)), 1);
        const bool allTicked =
            CancelShareSeveralDocumentsModalModelImp().checkIfAllItemsAreAddedFlagCancelSeveralDocumentsShareModal(store_, panel->persons);
        line->addWidget(link(kit::text(allTicked ? texts::kUnselectAll : texts::kSelectAll), [this, allTicked, panel] {
            CancelShareSeveralDocumentsModalModelImp model;
            if (allTicked) model.clearFromListAllItemsCheckedFlagCancelSeveralDocumentsShareModal(store_, panel->persons);
            else model.addAllItemsCheckedFlagCancelSeveralDocumentsShareModal(store_, panel->persons);
        }));
        rows->addLayout(line);
        addPersonRows(rows, store_, panel->persons, ticked, 2);
        column->addWidget(body);
    }
    column->addStretch(1);
    replaceContent(scroll_, content);

    QWidget* foot = nullptr;
    if (store_.read(cells::buttonBoolCancelSeveralDocumentsShareModal))
        foot = footBar(
            kit::text(texts::kCancel),
            [this] { CancelShareSeveralDocumentsModalModelImp().clearAllItemsCheckedFlagCancelSeveralDocumentsShareModal(store_); },
            kit::text(texts::kCancelSharing) + QStringLiteral(" (") + QString::number(ticked->size()) + u')',
            [this] { confirmCancellation(this, store_); });
    replaceFoot(foot_, footSlot_, foot);
}

void CancelShareSeveralDocumentsSheet::closeSearch() {
    header_->field()->clear();
    CancelShareSeveralDocumentsModalModelImp model;
    model.setSearchBoolCancelSeveralDocumentsShareModal(store_, false);
    model.setCancelSeveralDocumentsShareModalTempList(store_, store_.read(cells::listSeveralDocumentsCancelShareModal));
}

void CancelShareSeveralDocumentsSheet::back() {
    CancelShareSeveralDocumentsModalModelImp().clearAllItemsCheckedFlagCancelSeveralDocumentsShareModal(store_);
    closeSearch();
    closePopupOf(this);
}

}  // namespace tw::sharing_ui
