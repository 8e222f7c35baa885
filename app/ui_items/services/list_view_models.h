// The view-model operations of the selectable lists that the kit's rows, header, bars and sheets
// call. The list screens own the implementations (documents, synchronisation, communications)
// and register a factory per screen number at start-up; the kit makes a new model for each call,
// as the screens' own code does. Until a screen registers its model, the kit's calls on that list
// do nothing.
#pragma once

#include "state/all_cells.h"

#include <QString>

#include <functional>
#include <memory>

namespace tw::kit {

// What every selectable document list offers: ticking rows and the document-type checklist.
template <typename Row>
class CheckedListModel {
public:
    virtual ~CheckedListModel() = default;
    virtual void addItemChecked(state::Store& store, const std::shared_ptr<Row>& row) = 0;
    virtual void deleteItemChecked(state::Store& store, const std::shared_ptr<Row>& row) = 0;
    virtual void clearAllItemsChecked(state::Store& store) = 0;
    virtual void addAllItemsChecked(state::Store& store) = 0;
    // For the holder's documents (screen 4) this is OtherDocumentsImp::setTempListDetails.
    virtual void setTempList(state::Store& store, state::RowList<Row> rows) = 0;
    virtual void setDocumentTypeTempList(state::Store& store, state::TextList types) = 0;
    virtual void addItemCheckedFlagDocumentTypesFilter(state::Store& store, const QString& type) = 0;
    virtual void deleteItemCheckedFlagDocumentTypesFilter(state::Store& store, const QString& type) = 0;
    virtual void clearAllItemsCheckedFlagDocumentTypesFilter(state::Store& store) = 0;
    virtual void setSearchBoolDocumentTypesFilterValue(state::Store& store, bool value) = 0;
};

// The four browsed document lists (screens 2, 3, 4, 6) also keep the list filter sheet's choices.
class BrowsingListModel : public CheckedListModel<GeneralDocumentsObject> {
public:
    virtual void setDocumentState(state::Store& store, const QString& option) = 0;
    virtual void setMyDocumentsState(state::Store& store, const QString& option) = 0;
    virtual void setThirdPartyDocumentsState(state::Store& store, const QString& option) = 0;
    // resetCrewDocumentsDetailsDetailsModalFilters, resetMaritimeDocumentsModalFilters, ...
    virtual void resetModalFilters(state::Store& store) = 0;
    virtual void setFilterDate(state::Store& store, state::OptionalDate date) = 0;
    virtual void setSearchFieldInput(state::Store& store, const QString& text) = 0;
    virtual void resetSearchFieldInputController(state::Store& store) = 0;
};

// The stored ship communications (screen 12): ticking only.
class CommunicationsListModel {
public:
    virtual ~CommunicationsListModel() = default;
    virtual void addItemChecked(state::Store& store, const std::shared_ptr<Communication>& row) = 0;
    virtual void deleteItemChecked(state::Store& store, const std::shared_ptr<Communication>& row) = 0;
};

template <typename Model>
using ModelFactory = std::function<std::unique_ptr<Model>()>;

// The registered view models, by the screen numbers that the kit's components are built with.
struct ListViewModels {
    ModelFactory<BrowsingListModel> crewMemberDocuments;                      // 2
    ModelFactory<BrowsingListModel> maritimeDocuments;                        // 3
    ModelFactory<BrowsingListModel> holderDocuments;                          // 4
    ModelFactory<BrowsingListModel> shipDocuments;                            // 6
    ModelFactory<CheckedListModel<DocumentImportModel>> documentsToImport;    // 7
    ModelFactory<CheckedListModel<DocumentDetailsModel>> documentsToUpdate;   // 8
    ModelFactory<CheckedListModel<DocumentImportModel>> documentsShared;      // 9
    ModelFactory<CheckedListModel<GeneralDocumentsObject>> documentsInvalid;  // 10
    ModelFactory<CommunicationsListModel> communications;                     // 12
};

// The one registry, filled by the list screens' features when the application starts.
ListViewModels& listViewModels();

}  // namespace tw::kit
