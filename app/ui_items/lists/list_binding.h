// The cells and view model of each selectable document list, by its screen number, so that the
// rows, the header and the sheets of the kit serve every list with one piece of code.
#pragma once

#include "state/all_cells.h"
#include "ui_items/lists/list_screen.h"
#include "ui_items/services/list_view_models.h"

namespace tw::kit {

// The document-type checklist cells of one list.
struct TypeCells {
    const state::Cell<bool>* refreshFlag;
    const state::Cell<bool>* searchBool;
    const state::Cell<bool>* buttonBool;
    const state::Cell<state::TextList>* all;
    const state::Cell<state::TextList>* shown;
    const state::Cell<state::TextList>* ticked;
};

template <typename Row, typename Model>
struct ListBinding {
    using RowType = Row;
    int screen;
    const state::Cell<state::RowList<Row>>* full;
    const state::Cell<state::RowList<Row>>* shown;
    const state::Cell<state::RowList<Row>>* ticked;
    const state::Cell<bool>* refreshFlag;
    TypeCells types;
    // The list's three-state button (all, own, third parties); null for the synchronisation lists.
    const state::Cell<int>* threeState;
    // The words of the checklist's search line: "Searching <words> document types".
    const char* typeWords;
    const ModelFactory<Model>* factory;

    // The lists of the tabs hand the tab bar to the bar of actions on selected documents.
    bool inTab() const { return threeState != nullptr; }
    // A new view model for one call; null while the list's feature has registered none.
    std::unique_ptr<Model> model() const { return *factory ? (*factory)() : nullptr; }
};

using BrowsingBinding = ListBinding<GeneralDocumentsObject, BrowsingListModel>;

#define TW_TYPE_CELLS(X)                                                                           \
    TypeCells {                                                                                    \
        &cells::refreshFlagDocumentTypesFilter##X, &cells::searchBoolDocumentTypesFilter##X,       \
            &cells::buttonBoolDocumentTypesFilter##X, &cells::listDocumentTypesFilter##X,          \
            &cells::tempListDocumentTypesFilter##X, &cells::listItemsCheckedDocumentTypesFilter##X \
    }

// The browsed lists of the tabs (screens 2, 3, 4, 6); calls f with the binding and gives true, or
// gives false for any other screen number.
template <typename F>
bool withBrowsingList(int screen, F&& f) {
    auto& models = listViewModels();
    switch (screen) {
    case CrewMemberDocumentsList:
        f(BrowsingBinding{
            CrewMemberDocumentsList, &cells::listCrewDocumentsDetailsDetails,
            &cells::tempListCrewDocumentsDetailsDetails, &cells::listItemsCheckedCrewDocumentsDetailsDetails,
            &cells::refreshFlagCrewDocumentsDetailsDetails, TW_TYPE_CELLS(CrewDocumentsDetailsDetails),
            &cells::filterCrewDocumentsDetailsDetails, "crew documents details details", &models.crewMemberDocuments});
        return true;
    case OwnDocumentsList:
        f(BrowsingBinding{OwnDocumentsList, &cells::listMaritimeDocuments, &cells::tempListMaritimeDocuments,
                          &cells::listItemsCheckedMaritimeDocuments, &cells::refreshFlagMaritimeDocuments,
                          TW_TYPE_CELLS(MaritimeDocuments), &cells::filterMaritimeDocuments, "maritime documents",
                          &models.maritimeDocuments});
        return true;
    case HolderDocumentsList:
        f(BrowsingBinding{HolderDocumentsList, &cells::listOtherDocumentsDetails, &cells::tempListOtherDocumentsDetails,
                          &cells::listItemsCheckedOtherDocumentsDetails, &cells::refreshFlagOtherDocumentsDetails,
                          TW_TYPE_CELLS(OtherDocuments), &cells::filterOtherDocumentsButton, "other documents",
                          &models.holderDocuments});
        return true;
    case ShipDocumentsList:
        f(BrowsingBinding{ShipDocumentsList, &cells::listShipDocumentsDetails, &cells::tempListShipDocumentsDetails,
                          &cells::listItemsCheckedShipDocumentsDetails, &cells::refreshFlagShipDocumentsDetails,
                          TW_TYPE_CELLS(ShipDocumentsDetails), &cells::filterShipDocumentsDetails,
                          "ship documents details", &models.shipDocuments});
        return true;
    default: return false;
    }
}

// Every selectable document list (screens 2, 3, 4, 6, 7, 8, 9, 10).
template <typename F>
bool withDocumentList(int screen, F&& f) {
    if (withBrowsingList(screen, f)) return true;
    auto& models = listViewModels();
    switch (screen) {
    case DocumentsToImportList:
        f(ListBinding<DocumentImportModel, CheckedListModel<DocumentImportModel>>{
            DocumentsToImportList, &cells::listDocumentsImport, &cells::tempListDocumentsImport,
            &cells::listItemsCheckedDocumentsImport, &cells::refreshFlagDocumentsImport,
            TW_TYPE_CELLS(DocumentsToImport), nullptr, "documents to import", &models.documentsToImport});
        return true;
    case DocumentsToUpdateList:
        f(ListBinding<DocumentDetailsModel, CheckedListModel<DocumentDetailsModel>>{
            DocumentsToUpdateList, &cells::listDocumentsUpdate, &cells::tempListDocumentsUpdate,
            &cells::listItemsCheckedDocumentsUpdate, &cells::refreshFlagDocumentsUpdate,
            TW_TYPE_CELLS(DocumentsToUpdate), nullptr, "documents to update", &models.documentsToUpdate});
        return true;
    case DocumentsSharedList:
        f(ListBinding<DocumentImportModel, CheckedListModel<DocumentImportModel>>{
            DocumentsSharedList, &cells::listDocumentsShared, &cells::tempListDocumentsShared,
            &cells::listItemsCheckedDocumentsShared, &cells::refreshFlagDocumentsShared, TW_TYPE_CELLS(DocumentsShared),
            nullptr, "documents shared with me", &models.documentsShared});
        return true;
    case DocumentsInvalidList:
        f(ListBinding<GeneralDocumentsObject, CheckedListModel<GeneralDocumentsObject>>{
            DocumentsInvalidList, &cells::listDocumentsInvalid, &cells::tempListDocumentsInvalid,
            &cells::listItemsCheckedDocumentsInvalid, &cells::refreshFlagDocumentsInvalid,
            TW_TYPE_CELLS(DocumentsInvalid), nullptr, "documents expired", &models.documentsInvalid});
        return true;
    default: return false;
    }
}

#undef TW_TYPE_CELLS

}  // namespace tw::kit
