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
#include "ui_items/dispatch/my_modal.h"
#include "ui_items/look.h"
#include "ui_items/services/choice_row_services.h"
#include "ui_items/services/feature_services.h"
#include "ui_items/sheets/foot_bar.h"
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

// The confirmation of both sheets; "sim" opens the Confirm PIN screen over it, once per answer.
void confirmCancellation(QWidget* sheet, state::Store& store) {
    auto pinPage = std::make_shared<QPointer<ui::Popup>>();
    QPointer<QWidget> from(sheet);
    state::Store* ref = &store;
    askConfirmation(sheet, store, texts::kUnshareQuestion, texts::kUnshareInfo, texts::kNo, texts::kYes,
                    [from, ref, pinPage](const Confirmation& question) {
                        if (!from || !*question || *pinPage) return;
                        confirm_pin::ConfirmPinImp().setIndex(*ref, confirm_pin::kShareOrRevokeIndex);
                        *pinPage = pushConfirmPin(from, *question, *ref);
                    });
}

kit::MyLabel* sectionLabel(const QString& text) {
    return new kit::MyLabel({.text = text, .color = style::neutral5, .fontSize = 14, .fontFamily = kit::kSemiBold});
}

}  // namespace

// ---- what tells the two sheets apart ------------------------------------------------------------

struct CancelShareKind {
    const char* objectName;
    const l10n::TextPair& title;
    const l10n::TextPair& hint;
    const state::Cell<bool>& refresh;
    const state::Cell<bool>& searching;
    const state::Cell<bool>& footShown;
    const state::Cell<state::RowList<PersonObject>>& ticked;
    // The shown rows' cell is of another type in each sheet.
    QMetaObject::Connection (*watchShown)(state::Store& store, const QObject* receiver, std::function<void()> redraw);
    void (*setSearching)(state::Store& store, bool searching);
    void (*search)(state::Store& store, const QString& text);
    // The shown list back to the full one.
    void (*showAll)(state::Store& store);
    void (*untickAll)(state::Store& store);
    // The rows, drawn anew.
    QWidget* (*content)(QWidget* sheet, state::Store& store);
};

namespace {

// Sheet 8: the persons one document is shared with, searched by name or NIF.
QWidget* oneDocumentRows(QWidget* /*sheet*/, state::Store& store) {
    const auto shown = store.read(cells::tempListDocumentsCancelShareModal);
    const auto ticked = store.read(cells::listItemsCheckedCancelDocumentsShareModal);
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, kit::px(16));
    column->setSpacing(0);
    column->addWidget(new kit::MyTileDivider);
    auto* line = new QHBoxLayout;
    line->setContentsMargins(kit::px(16), kit::px(8), kit::px(8), kit::px(8));
    line->addWidget(sectionLabel(kit::text(texts::kUserIdentity)), 1);
    const bool allTicked = ticked->size() == shown->size();
    line->addWidget(link(kit::text(allTicked ? texts::kUnselectAll : texts::kSelectAll), [&store, allTicked] {
        CancelShareDocumentsModalModelImp model;
        if (allTicked) model.clearAllItemsCheckedFlagCancelDocumentsShareModal(store);
        else model.addAllItemsCheckedFlagCancelDocumentsShareModal(store);
    }));
    column->addLayout(line);
    addPersonRows(column, store, QList<std::shared_ptr<PersonObject>>(shown->begin(), shown->end()), ticked, 1);
    column->addStretch(1);
    return content;
}

// Sheet 10: one closed panel per ticked document that has shares, searched by holder or type.
QWidget* severalDocumentsRows(QWidget* sheet, state::Store& store) {
    const auto panels = store.read(cells::tempListSeveralDocumentsCancelShareModal);
    const auto ticked = store.read(cells::listItemsCheckedCancelSeveralDocumentsShareModal);
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, kit::px(16));
    column->setSpacing(kit::px(8));
    for (int i = 0; i < int(panels->size()); ++i) {
        const auto panel = panels->at(size_t(i));
        auto* header = new PanelHeader(panel->title, MyConvert::formatName(panel->detail), panel->isExpanded);
        QObject::connect(header, &QAbstractButton::clicked, sheet, [&store, i] {
            CancelShareSeveralDocumentsModalModelImp().setCancelSeveralDocumentsShareModalExpansionPanelBool(store, i);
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
            CancelShareSeveralDocumentsModalModelImp().checkIfAllItemsAreAddedFlagCancelSeveralDocumentsShareModal(
                store, panel->persons);
        line->addWidget(
            link(kit::text(allTicked ? texts::kUnselectAll : texts::kSelectAll), [&store, allTicked, panel] {
                CancelShareSeveralDocumentsModalModelImp model;
                if (allTicked)
                    model.clearFromListAllItemsCheckedFlagCancelSeveralDocumentsShareModal(store, panel->persons);
                else model.addAllItemsCheckedFlagCancelSeveralDocumentsShareModal(store, panel->persons);
            }));
        rows->addLayout(line);
        addPersonRows(rows, store, panel->persons, ticked, 2);
        column->addWidget(body);
    }
    column->addStretch(1);
    return content;
}

const CancelShareKind kOneDocument{
    "CancelShareDocumentsSheet",
    texts::kUserIdentity,
    texts::kNameOrNif,
    cells::refreshFlagCancelDocumentsShareModal,
    cells::searchBoolCancelDocumentsShareModal,
    cells::buttonBoolCancelDocumentsShareModal,
    cells::listItemsCheckedCancelDocumentsShareModal,
    [](state::Store& store, const QObject* receiver, std::function<void()> redraw) {
        return store.watch(cells::tempListDocumentsCancelShareModal, receiver, std::move(redraw));
    },
    [](state::Store& store, bool searching) {
        CancelShareDocumentsModalModelImp().setSearchBoolCancelDocumentsShareModal(store, searching);
    },
    [](state::Store& store, const QString& text) { CancelShareDocumentsModalModelImp().search(store, text); },
    [](state::Store& store) {
        CancelShareDocumentsModalModelImp().setCancelDocumentsShareModalTempList(
            store, store.read(cells::listDocumentsCancelShareModal));
    },
    [](state::Store& store) {
        CancelShareDocumentsModalModelImp().clearAllItemsCheckedFlagCancelDocumentsShareModal(store);
    },
    &oneDocumentRows};

const CancelShareKind kSeveralDocuments{
    "CancelShareSeveralDocumentsSheet",
    texts::kUserDocument,
    texts::kUserDocument,
    cells::refreshFlagCancelSeveralDocumentsShareModal,
    cells::searchBoolCancelSeveralDocumentsShareModal,
    cells::buttonBoolCancelSeveralDocumentsShareModal,
    cells::listItemsCheckedCancelSeveralDocumentsShareModal,
    [](state::Store& store, const QObject* receiver, std::function<void()> redraw) {
        return store.watch(cells::tempListSeveralDocumentsCancelShareModal, receiver, std::move(redraw));
    },
    [](state::Store& store, bool searching) {
        CancelShareSeveralDocumentsModalModelImp().setSearchBoolCancelSeveralDocumentsShareModal(store, searching);
    },
    [](state::Store& store, const QString& text) { CancelShareSeveralDocumentsModalModelImp().search(store, text); },
    [](state::Store& store) {
        CancelShareSeveralDocumentsModalModelImp().setCancelSeveralDocumentsShareModalTempList(
            store, store.read(cells::listSeveralDocumentsCancelShareModal));
    },
    [](state::Store& store) {
        CancelShareSeveralDocumentsModalModelImp().clearAllItemsCheckedFlagCancelSeveralDocumentsShareModal(store);
    },
    &severalDocumentsRows};

}  // namespace

// ---- the sheet -----------------------------------------------------------------------------------

CancelShareSheet::CancelShareSheet(const CancelShareKind& kind, state::Store& store, QWidget* parent)
    : kit::SearchSheet(kit::text(kind.title), kit::text(kind.hint),
                       {.header = {.backName = &texts::kBack,
                                   .searchName = &texts::kSearch,
                                   .closeSearchName = &texts::kCloseSearch},
                        .scrollBarAlwaysOn = false},
                       parent),
      kind_(kind),
      store_(store) {
    setObjectName(QLatin1String(kind.objectName));
    connect(header(), &kit::SearchHeader::backPressed, this, &CancelShareSheet::back);
    connect(header(), &kit::SearchHeader::searchPressed, this, [this] { kind_.setSearching(store_, true); });
    connect(header(), &kit::SearchHeader::closeSearchPressed, this, &CancelShareSheet::closeSearch);
    connect(searchField(), &QLineEdit::textEdited, this, [this](const QString& text) { kind_.search(store_, text); });
    auto* update = new state::CoalescedUpdate(this, [this] { rebuild(); });
    const auto request = [update] { update->request(); };
    store_.watch(kind.refresh, this, request);
    store_.watch(kind.searching, this, request);
    kind.watchShown(store_, this, request);
    store_.watch(kind.footShown, this, request);
    rebuild();
}

void CancelShareSheet::rebuild() {
    header()->showSearch(store_.read(kind_.searching));
    setRows(kind_.content(this, store_));
    QWidget* foot = nullptr;
    if (store_.read(kind_.footShown))
        foot = kit::makeFootBar(
            {kit::text(texts::kCancel), [this] { kind_.untickAll(store_); }, kit::ButtonVariant::Outlined},
            {kit::text(texts::kCancelSharing) + QStringLiteral(" (") +
                 QString::number(store_.read(kind_.ticked)->size()) + u')',
             [this] { confirmCancellation(this, store_); }});
    setFoot(foot);
}

void CancelShareSheet::closeSearch() {
    searchField()->clear();
    kind_.setSearching(store_, false);
    kind_.showAll(store_);
}

void CancelShareSheet::back() {
    kind_.untickAll(store_);
    closeSearch();
    closeSheet();
}

namespace {

const bool registered = [] {
    auto& services = kit::featureServices();
    services.sheets[kit::Sheet::CancelShareOneDocument] = [](const kit::MyModalFields&, QWidget*,
                                                             state::Store& store) -> QWidget* {
        return new CancelShareSheet(kOneDocument, store);
    };
    services.sheets[kit::Sheet::CancelShareSeveralDocuments] = [](const kit::MyModalFields&, QWidget*,
                                                                  state::Store& store) -> QWidget* {
        return new CancelShareSheet(kSeveralDocuments, store);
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
            CancelShareSeveralDocumentsModalModelImp().addItemCheckedFlagCancelSeveralDocumentsShareModal(store,
                                                                                                          person);
        },
        [](state::Store& store, const std::shared_ptr<PersonObject>& person) {
            CancelShareSeveralDocumentsModalModelImp().deleteItemCheckedFlagCancelSeveralDocumentsShareModal(store,
                                                                                                             person);
        }};
    return true;
}();

}  // namespace

}  // namespace tw::sharing_ui
