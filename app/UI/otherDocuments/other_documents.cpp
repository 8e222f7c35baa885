#include "UI/otherDocuments/other_documents.h"

#include "UI/maritimeDocuments/document_list_screen.h"
#include "UI/root/screen_registry.h"
#include "l10n/documents_texts.h"
#include "state/all_cells.h"
#include "toolkit/navigator.h"
#include "ui_items/bars/search_rules.h"
#include "ui_items/look.h"
#include "utils/convert.h"
#include "view_model/bottomNavigation/bottom_nav_model_imp.h"
#include "view_model/otherDocuments/other_documents_imp.h"

namespace tw::documents {

namespace {

// The holders of one kind ("ENTID", "PESS"), in list order.
Documents holdersOfKind(const Documents& holders, QLatin1StringView kind) {
    auto rows = state::newList<std::shared_ptr<GeneralDocumentsObject>>();
    for (const auto& holder : *holders)
        if (holder->titTipo == kind) rows->push_back(holder);
    return rows;
}

}  // namespace

OtherDocuments::OtherDocuments(state::Store& store, QWidget* parent)
    : SubjectListScreen(store,
                        {.bar = {.barNumber = 5,
                                 .onSearch = [this](const QString& text) { searchElement(text); },
                                 .filterButtonCell = &cells::filterOtherDocumentsButton,
                                 .onFilterButton = [this] { changeDocumentButtonFilterIcon(); },
                                 .screenNumber = 4},
                         .full = &cells::listOtherDocuments,
                         .shown = &cells::tempListOtherDocuments,
                         .refreshFlag = &cells::refreshFlagOtherDocuments,
                         .noSubjects = l10n::documents::kNoDocuments,
                         .loadFailedLine = "Error loading the holders list"},
                        parent) {
    store.watch(cells::filterOtherDocumentsButton, this, [this] { followHeader(); });
    // Nothing here takes input while a synchronisation rewrites the stored documents.
    auto absorb = [this] { setEnabled(!store_.read(cells::isAbsorbingSync)); };
    store.watch(cells::isAbsorbingSync, this, absorb);
    absorb();
    start();
}

QCoro::Task<> OtherDocuments::fetch(state::Store& store) { co_await OtherDocumentsImp().getOtherDocumentsBD(store); }

l10n::TextPair OtherDocuments::heading() const {
    using namespace l10n::documents;
    const int value = store_.read(cells::filterOtherDocumentsButton);
    return value == 0 ? kEntitiesAndPersons : value == 1 ? kEntities : kPersons;
}

kit::DocumentItemFields OtherDocuments::rowOf(const GeneralDocumentsObject& holder, int position) {
    kit::DocumentItemFields fields;
    fields.rowNumber = 4;
    fields.layout = 2;
    fields.secondText = holder.titNome;
    fields.firstText = MyConvert::formatNif(holder.titNifNipc);
    fields.onTap = [this, position] { openHolder(position); };
    return fields;
}

void OtherDocuments::searchElement(const QString& text) {
    OtherDocumentsImp().setHolderTempList(store_, kit::searchHolders(store_.read(cells::listOtherDocuments), text));
}

void OtherDocuments::changeDocumentButtonFilterIcon() {
    OtherDocumentsImp model;
    if (store_.read(cells::filterOtherDocumentsButton) == 2) model.setFilterValue(store_);
    else model.incrementFilterValue(store_);
    const Documents holders = store_.read(cells::listOtherDocuments);
    switch (store_.read(cells::filterOtherDocumentsButton)) {
    case 0:
        model.setHolderTempList(store_, holders);
        model.clearAllItemsChecked(store_);
        break;
    case 1: model.setHolderTempList(store_, holdersOfKind(holders, QLatin1StringView("ENTID"))); break;
    default: model.setHolderTempList(store_, holdersOfKind(holders, QLatin1StringView("PESS"))); break;
    }
}

void OtherDocuments::openHolder(int position) {
    const auto holder = tappedSubject(position);
    if (!holder) return;
    BottomNavModelImp nav;
    nav.incrementAppLayer(store_);
    nav.incrementappLayerOtherDocuments(store_);
    OtherDocumentsImp model;
    model.setHolderNif(store_, holder->titNifNipc);
    model.setHolderType(store_, holder->titTipo);
    ui::Navigator::of(this)->push(new DocumentListScreen(kit::HolderDocumentsList, store_));
}

namespace {
const screens::Attachment attachOtherDocuments{
    screens::kOtherDocuments, [](state::Store& store) -> QWidget* { return new OtherDocuments(store); }};
}  // namespace

}  // namespace tw::documents
