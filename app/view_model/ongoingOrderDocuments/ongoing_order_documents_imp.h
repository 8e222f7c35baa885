// The view model of the Requests tab: loading the signed-in user's stored requests into the list
// cells, and the choices, Apply and Clean of the request filter sheet. Stateless: make one per
// call; each operation takes the caller's store.
#pragma once

#include "view_model/ongoingOrderDocuments/ongoing_order_documents_model.h"

#include <optional>

namespace tw::requests {

// The choices of the filter sheet.
struct RequestFilter {
    state::OptionalDate issuedAfter;
    QString category;
    state::TextList types = state::newList<QString>();
    state::TextList states = state::newList<QString>();
};

// The choices as the cells hold them.
RequestFilter storedRequestFilter(state::Store& store);

// The requests that Apply shows, taken from all requests: none when nothing narrows them; else
// those submitted at or after the date, of the category, then grouped by the ticked types (only
// with a category) and by the ticked states, in tick order, each request once. Texts compare
// lower-cased. Nothing when a date is set and a submission date cannot be read.
std::optional<Requests> filteredRequests(const Requests& all, const RequestFilter& filter);

// What a type or state field shows for its ticked texts: nothing, the one ticked, or the first
// with ", +" and the count of the others.
QString tickedSummary(const state::TextList& ticked);

class OnGoingOrderDocumentsImp : public OngoingOrderDocumentsModel {
public:
    // Reads the user's requests (none without a signed-in user) and writes the requests, the
    // distinct categories, types and states, each to its full and its shown cell. Throws on a
    // database error or a request column without a text; the cells then keep theirs.
    QCoro::Task<Requests> getOnGoingOrdersBD(state::Store& ref) override;
    void setList(state::Store& ref, Requests requests) override;
    void setTempList(state::Store& ref, Requests requests) override;
    void setCategoriesList(state::Store& ref, state::TextList categories) override;
    void setCategoriesTempList(state::Store& ref, state::TextList categories) override;
    void setOrderTypeList(state::Store& ref, state::TextList types) override;
    void setOrderTypeTempList(state::Store& ref, state::TextList types) override;
    void setStatesList(state::Store& ref, state::TextList states) override;
    void setStatesTempList(state::Store& ref, state::TextList states) override;
    void setGenericRefObject(state::Store& ref, std::shared_ptr<GeneralOrderObject> request) override;

    void setItemCheckedFlagCategoriesFilter(state::Store& ref, const QString& category, int position) override;
    void clearAllItemsCheckedFlagCategoriesFilter(state::Store& ref) override;
    void addItemCheckedFlagStatesFilter(state::Store& ref, const QString& state) override;
    void deleteItemCheckedFlagStatesFilter(state::Store& ref, const QString& state) override;
    void clearAllItemsCheckedFlagStatesFilter(state::Store& ref) override;
    void addItemCheckedFlagOrderTypesFilter(state::Store& ref, const QString& type) override;
    void deleteItemCheckedFlagOrderTypesFilter(state::Store& ref, const QString& type) override;
    void clearAllItemsCheckedFlagOrderTypesFilter(state::Store& ref) override;
    void resetFilters(state::Store& ref) override;
    void setFilterDate(state::Store& ref, state::OptionalDate date) override;
    void setSearchBoolCategoriesFilterValue(state::Store& ref, bool value) override;
    void setSearchBoolOrderTypesFilterValue(state::Store& ref, bool value) override;
    void setSearchBoolStatesFilterValue(state::Store& ref, bool value) override;

    // Apply of the sheet: shows the filtered requests and gives true, or writes nothing and
    // gives false when a submission date cannot be read.
    bool applyFilter(state::Store& ref);
    // Clean of the sheet: ends every choice and shows all requests again.
    void cleanFilter(state::Store& ref);
};

}  // namespace tw::requests
