#include "UI/navigationDrawer/synchronization/synchronization_filter_sheet.h"

#include "UI/navigationDrawer/synchronization/synchronization_filter.h"
#include "l10n/sync_hub_texts.h"
#include "l10n/ui_items_texts.h"
#include "toolkit/popup.h"
#include "ui_items/basics/my_label.h"
#include "ui_items/lists/list_screen.h"
#include "ui_items/look.h"
#include "ui_items/services/feature_services.h"
#include "view_model/synchronization/documents_import_imp.h"
#include "view_model/synchronization/documents_invalid_imp.h"
#include "view_model/synchronization/documents_shared_imp.h"
#include "view_model/synchronization/documents_update_imp.h"

#include <QVBoxLayout>

namespace tw::sync_hub {

namespace {

const bool registered = [] {
    for (kit::Sheet sheet : {kit::Sheet::ImportFilter, kit::Sheet::SynchronisationFilter})
        kit::featureServices().sheets[sheet] = [](const kit::MyModalFields& modal, QWidget*,
                                                  state::Store& store) -> QWidget* {
            return new SynchronizationFilterSheet(modal, store);
        };
    return true;
}();

// The list's view model for the screen, made anew for one call.
template <typename F>
void withListModel(int screen, F&& f) {
    switch (screen) {
    case kit::DocumentsToImportList: {
        DocumentsImportImp model;
        f(model);
        break;
    }
    case kit::DocumentsToUpdateList: {
        DocumentsUpdateImp model;
        f(model);
        break;
    }
    case kit::DocumentsSharedList: {
        DocumentsSharedImp model;
        f(model);
        break;
    }
    case kit::DocumentsInvalidList: {
        DocumentsInvalidImp model;
        f(model);
        break;
    }
    default: break;
    }
}

// Each list names its dates' operations its own way.
void setIssueDate(DocumentsImportImp& model, state::Store& store, state::OptionalDate day) {
    model.setFilterDate(store, day);
}
void setIssueDate(DocumentsUpdateImp& model, state::Store& store, state::OptionalDate day) {
    model.setFilterDateOfIssue(store, day);
}
void setIssueDate(DocumentsSharedImp& model, state::Store& store, state::OptionalDate day) {
    model.setFilterDateOfIssue(store, day);
}
void setIssueDate(DocumentsInvalidImp& model, state::Store& store, state::OptionalDate day) {
    model.setFilterDateOfIssue(store, day);
}
void setFirstDate(DocumentsImportImp&, state::Store&, state::OptionalDate) {}
void setFirstDate(DocumentsUpdateImp& model, state::Store& store, state::OptionalDate day) {
    model.setFilterDateOfUpdate(store, day);
}
void setFirstDate(DocumentsSharedImp& model, state::Store& store, state::OptionalDate day) {
    model.setFilterDateOfShare(store, day);
}
void setFirstDate(DocumentsInvalidImp& model, state::Store& store, state::OptionalDate day) {
    model.setFilterDateOfExpiration(store, day);
}

SynchronizationFilterSheet::CriteriaCells criteriaCells(const kit::MyModalFields& fields) {
    if (fields.sheetNumber == kit::Sheet::ImportFilter)
        return {&cells::searchFieldInputDocumentsToImport, &cells::searchFieldInputControllerDocumentsToImport, nullptr,
                &cells::pickedDateFilterModalDocumentsToImport};
    return {fields.cells.cell11, fields.cells.cell14, fields.cells.cell9, fields.cells.cell10};
}

const l10n::TextPair* firstDateName(int screen) {
    switch (screen) {
    case kit::DocumentsToUpdateList: return &l10n::sync_hub::kUpdateAfter;
    case kit::DocumentsSharedList: return &l10n::sync_hub::kShareAfter;
    case kit::DocumentsInvalidList: return &l10n::sync_hub::kExpiredAfter;
    default: return nullptr;
    }
}

QDateTime midnightOf(const QDate& day) { return QDateTime(day, QTime(0, 0)); }

}  // namespace

SynchronizationFilterSheet::SynchronizationFilterSheet(const kit::MyModalFields& fields, state::Store& store,
                                                       QWidget* parent)
    : QWidget(parent),
      screen_(fields.sheetNumber == kit::Sheet::ImportFilter ? 7 : fields.screenNumber),
      cells_(criteriaCells(fields)),
      store_(store) {
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, style::modalBackgroundColor);
    setPalette(colours);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(kit::px(16), kit::px(16), kit::px(16), kit::px(16));
    column->setSpacing(kit::px(12));
    const CriteriaCells& cells = cells_;
    const l10n::TextPair* firstName = firstDateName(screen_);
    if (!cells.text || !cells.controller || !cells.issueDate || (screen_ != 7 && (!firstName || !cells.firstDate))) {
        column->addStretch(1);
        return;
    }

    column->addWidget(kit::filterSectionTitle(l10n::kit::kOwnership));
    ownership_ = kit::ownershipField(store_.read(*cells.controller), [this](const QString& text) {
        withListModel(screen_, [&](auto& model) { model.setSearchFieldInput(store_, text); });
    });
    column->addWidget(ownership_);

    if (screen_ != 7) {
        column->addWidget(kit::filterSectionTitle(*firstName));
        firstDate_ = new kit::DateFilterField(*cells.firstDate, store_, *firstName, [this](QDate day) {
            withListModel(screen_, [&](auto& model) { setFirstDate(model, store_, midnightOf(day)); });
        });
        column->addWidget(firstDate_);
    }
    column->addWidget(kit::filterSectionTitle(l10n::kit::kIssuedAfter));
    issueDate_ = new kit::DateFilterField(*cells.issueDate, store_, l10n::kit::kIssuedAfter, [this](QDate day) {
        withListModel(screen_, [&](auto& model) { setIssueDate(model, store_, midnightOf(day)); });
    });
    column->addWidget(issueDate_);

    column->addStretch(1);
    column->addLayout(kit::cleanAndApplyButtons([this] { clean(); }, [this] { apply(); }));
}

void SynchronizationFilterSheet::apply() {
    if (!ownership_) return;
    withListModel(screen_, [&](auto& model) {
        const auto& list = model.binding();
        const SyncFilterCriteria criteria{store_.read(*cells_.text),
                                          cells_.firstDate ? store_.read(*cells_.firstDate) : std::nullopt,
                                          store_.read(*cells_.issueDate)};
        model.setTempList(store_, syncFilteredRows(store_.read(*list.full), criteria));
    });
    close();
}

void SynchronizationFilterSheet::clean() {
    if (!ownership_) return;
    withListModel(screen_, [&](auto& model) {
        setFirstDate(model, store_, std::nullopt);
        setIssueDate(model, store_, std::nullopt);
        model.setSearchFieldInput(store_, QString());
        model.resetSearchFieldInputController(store_);
        model.setTempList(store_, store_.read(*model.binding().full));
    });
    close();
}

void SynchronizationFilterSheet::close() {
    if (auto* popup = ui::Popup::of(this)) popup->dismiss();
}

}  // namespace tw::sync_hub
