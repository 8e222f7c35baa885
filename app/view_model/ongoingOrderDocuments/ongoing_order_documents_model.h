// What the Requests tab, its details and its filter sheet ask of their view model.
#pragma once

#include "model/general_order_object.h"
#include "state/all_cells.h"

#include <QCoro/QCoroTask>

namespace tw::requests {

using Requests = state::RowList<GeneralOrderObject>;

class OngoingOrderDocumentsModel {
public:
    virtual ~OngoingOrderDocumentsModel() = default;

    // The list and its details.
    virtual QCoro::Task<Requests> getOnGoingOrdersBD(state::Store& ref) = 0;
    virtual void setList(state::Store& ref, Requests requests) = 0;
    virtual void setTempList(state::Store& ref, Requests requests) = 0;
    virtual void setCategoriesList(state::Store& ref, state::TextList categories) = 0;
    virtual void setCategoriesTempList(state::Store& ref, state::TextList categories) = 0;
    virtual void setOrderTypeList(state::Store& ref, state::TextList types) = 0;
    virtual void setOrderTypeTempList(state::Store& ref, state::TextList types) = 0;
    virtual void setStatesList(state::Store& ref, state::TextList states) = 0;
    virtual void setStatesTempList(state::Store& ref, state::TextList states) = 0;
    virtual void setGenericRefObject(state::Store& ref, std::shared_ptr<GeneralOrderObject> request) = 0;

    // The filter sheet's choices.
    virtual void setItemCheckedFlagCategoriesFilter(state::Store& ref, const QString& category, int position) = 0;
    virtual void clearAllItemsCheckedFlagCategoriesFilter(state::Store& ref) = 0;
    virtual void addItemCheckedFlagStatesFilter(state::Store& ref, const QString& state) = 0;
    virtual void deleteItemCheckedFlagStatesFilter(state::Store& ref, const QString& state) = 0;
    virtual void clearAllItemsCheckedFlagStatesFilter(state::Store& ref) = 0;
    virtual void addItemCheckedFlagOrderTypesFilter(state::Store& ref, const QString& type) = 0;
    virtual void deleteItemCheckedFlagOrderTypesFilter(state::Store& ref, const QString& type) = 0;
    virtual void clearAllItemsCheckedFlagOrderTypesFilter(state::Store& ref) = 0;
    virtual void resetFilters(state::Store& ref) = 0;
    virtual void setFilterDate(state::Store& ref, state::OptionalDate date) = 0;
    virtual void setSearchBoolCategoriesFilterValue(state::Store& ref, bool value) = 0;
    virtual void setSearchBoolOrderTypesFilterValue(state::Store& ref, bool value) = 0;
    virtual void setSearchBoolStatesFilterValue(state::Store& ref, bool value) = 0;
};

}  // namespace tw::requests
