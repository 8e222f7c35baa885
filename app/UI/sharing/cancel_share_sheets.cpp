#include "UI/sharing/cancel_share_sheets.h"

#include "UI/sharing/share_route.h"
#include "UI/sharing/sheet_parts.h"
#include "l10n/sharing_texts.h"
#include "state/all_cells.h"
#include "toolkit/popup.h"
#include "ui_items/basics/icon_button.h"
#include "ui_items/basics/my_label.h"
#include "ui_items/basics/small_components.h"
#include "ui_items/dispatch/my_dialog.h"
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

kit::MyLabel* sectionLabel(const QString& text) {
    return new kit::MyLabel({.text = text, .color = style::neutral5, .fontSize = 14, .fontFamily = kit::kSemiBold});
}

}  // namespace

// ---- what both sheets share ----------------------------------------------------------------------

CancelShareSheet::CancelShareSheet(state::Store& store, const QString& title, const QString& hint, QWidget* parent)
    : kit::SearchSheet(title, hint,
                       {.header = {.backName = &texts::kBack,
                                   .searchName = &texts::kSearch,
                                   .closeSearchName = &texts::kCloseSearch},
                        .scrollBarAlwaysOn = false},
                       parent),
      store_(store) {
    connect(header(), &kit::SearchHeader::backPressed, this, &CancelShareSheet::back);
    connect(header(), &kit::SearchHeader::searchPressed, this, [this] { setSearching(true); });
    connect(header(), &kit::SearchHeader::closeSearchPressed, this, &CancelShareSheet::closeSearch);
    connect(searchField(), &QLineEdit::textEdited, this, [this](const QString& text) { search(text); });
}

void CancelShareSheet::rebuild() {
    header()->showSearch(searching());
    setRows(content());
    QWidget* foot = nullptr;
    if (footShown())
        foot = kit::makeFootBar(
            {kit::text(texts::kCancel), [this] { untickAll(); }, kit::ButtonVariant::Outlined},
            {kit::text(texts::kCancelSharing) + QStringLiteral(" (") + QString::number(tickedCount()) + u')',
             [this] { confirmCancellation(this, store_); }});
    setFoot(foot);
}

void CancelShareSheet::closeSearch() {
    searchField()->clear();
    setSearching(false);
    showAll();
}

void CancelShareSheet::back() {
    untickAll();
    closeSearch();
    closeSheet();
}

// ---- the two sheets ------------------------------------------------------------------------------

namespace {

// A sheet's hooks taken from Sheet: its cells, texts and view model calls.
template <typename Sheet>
class CancelShareSheetOf final : public CancelShareSheet {
public:
    explicit CancelShareSheetOf(state::Store& store)
        : CancelShareSheet(store, kit::text(Sheet::kTitle), kit::text(Sheet::kHint), nullptr) {
        setObjectName(QLatin1String(Sheet::kObjectName));
        watchAndDraw(Sheet::kRefresh, Sheet::kSearching, Sheet::kShown, Sheet::kFootShown);
    }

protected:
    bool searching() const override { return store_.read(Sheet::kSearching); }
    void setSearching(bool searching) override { Sheet::setSearching(store_, searching); }
    void search(const QString& text) override { Sheet::search(store_, text); }
    void showAll() override { Sheet::showAll(store_); }
    void untickAll() override { Sheet::untickAll(store_); }
    bool footShown() const override { return store_.read(Sheet::kFootShown); }
    int tickedCount() const override { return int(store_.read(Sheet::kTicked)->size()); }
    QWidget* content() override { return Sheet::content(this, store_); }
};

// Sheet 8: the persons one document is shared with, searched by name or NIF.
struct OneDocument {
    static constexpr const char* kObjectName = "CancelShareDocumentsSheet";
    static constexpr const l10n::TextPair& kTitle = texts::kUserIdentity;
    static constexpr const l10n::TextPair& kHint = texts::kNameOrNif;
    static constexpr const auto& kRefresh = cells::refreshFlagCancelDocumentsShareModal;
    static constexpr const auto& kSearching = cells::searchBoolCancelDocumentsShareModal;
    static constexpr const auto& kShown = cells::tempListDocumentsCancelShareModal;
    static constexpr const auto& kFootShown = cells::buttonBoolCancelDocumentsShareModal;
    static constexpr const auto& kTicked = cells::listItemsCheckedCancelDocumentsShareModal;

    static void setSearching(state::Store& store, bool searching) {
        CancelShareDocumentsModalModelImp().setSearchBoolCancelDocumentsShareModal(store, searching);
    }
    static void search(state::Store& store, const QString& text) {
        CancelShareDocumentsModalModelImp().search(store, text);
    }
    static void showAll(state::Store& store) {
        CancelShareDocumentsModalModelImp().setCancelDocumentsShareModalTempList(
            store, store.read(cells::listDocumentsCancelShareModal));
    }
    static void untickAll(state::Store& store) {
        CancelShareDocumentsModalModelImp().clearAllItemsCheckedFlagCancelDocumentsShareModal(store);
    }

    static QWidget* content(QWidget* /*sheet*/, state::Store& store) {
        const auto shown = store.read(kShown);
        const auto ticked = store.read(kTicked);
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
};

// Sheet 10: one closed panel per ticked document that has shares, searched by holder or type.
struct SeveralDocuments {
    static constexpr const char* kObjectName = "CancelShareSeveralDocumentsSheet";
    static constexpr const l10n::TextPair& kTitle = texts::kUserDocument;
    static constexpr const l10n::TextPair& kHint = texts::kUserDocument;
    static constexpr const auto& kRefresh = cells::refreshFlagCancelSeveralDocumentsShareModal;
    static constexpr const auto& kSearching = cells::searchBoolCancelSeveralDocumentsShareModal;
    static constexpr const auto& kShown = cells::tempListSeveralDocumentsCancelShareModal;
    static constexpr const auto& kFootShown = cells::buttonBoolCancelSeveralDocumentsShareModal;
    static constexpr const auto& kTicked = cells::listItemsCheckedCancelSeveralDocumentsShareModal;

    static void setSearching(state::Store& store, bool searching) {
        CancelShareSeveralDocumentsModalModelImp().setSearchBoolCancelSeveralDocumentsShareModal(store, searching);
    }
    static void search(state::Store& store, const QString& text) {
        CancelShareSeveralDocumentsModalModelImp().search(store, text);
    }
    static void showAll(state::Store& store) {
        CancelShareSeveralDocumentsModalModelImp().setCancelSeveralDocumentsShareModalTempList(
            store, store.read(cells::listSeveralDocumentsCancelShareModal));
    }
    static void untickAll(state::Store& store) {
        CancelShareSeveralDocumentsModalModelImp().clearAllItemsCheckedFlagCancelSeveralDocumentsShareModal(store);
    }

    static QWidget* content(QWidget* sheet, state::Store& store) {
        const auto panels = store.read(kShown);
        const auto ticked = store.read(kTicked);
        auto* content = new QWidget;
        auto* column = new QVBoxLayout(content);
        column->setContentsMargins(0, 0, 0, kit::px(16));
        column->setSpacing(kit::px(8));
        for (int i = 0; i < int(panels->size()); ++i) {
            const auto panel = panels->at(size_t(i));
            auto* header = new PanelHeader(panel->title, MyConvert::formatName(panel->detail), panel->isExpanded);
            QObject::connect(header, &QAbstractButton::clicked, sheet, [&store, i] {
                CancelShareSeveralDocumentsModalModelImp().setCancelSeveralDocumentsShareModalExpansionPanelBool(store,
                                                                                                                 i);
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
};

}  // namespace

namespace {

const bool registered = [] {
    auto& services = kit::featureServices();
    services.sheets[kit::Sheet::CancelShareOneDocument] = [](const kit::MyModalFields&, QWidget*,
                                                             state::Store& store) -> QWidget* {
        return new CancelShareSheetOf<OneDocument>(store);
    };
    services.sheets[kit::Sheet::CancelShareSeveralDocuments] = [](const kit::MyModalFields&, QWidget*,
                                                                  state::Store& store) -> QWidget* {
        return new CancelShareSheetOf<SeveralDocuments>(store);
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
