// A document list's view model on its real cells, as the list screens implement it, so that the
// kit's rows, header and sheets are tested against the store itself.
#pragma once

#include "model/general_documents_object.h"
#include "ui_items/filter/list_filter.h"
#include "ui_items/lists/list_binding.h"

#include <algorithm>

namespace tw::test {

class ScreenListModel : public kit::BrowsingListModel {
public:
    explicit ScreenListModel(int screen) {
        kit::withBrowsingList(screen, [&](const kit::BrowsingBinding& b) { list_ = b; });
    }

    void addItemChecked(state::Store& s, const std::shared_ptr<GeneralDocumentsObject>& row) override {
        s.read(*list_.ticked)->push_back(row);
        s.toggle(*list_.refreshFlag);
    }
    void deleteItemChecked(state::Store& s, const std::shared_ptr<GeneralDocumentsObject>& row) override {
        auto& ticked = *s.read(*list_.ticked);
        ticked.erase(std::remove(ticked.begin(), ticked.end(), row), ticked.end());
        s.toggle(*list_.refreshFlag);
    }
    void clearAllItemsChecked(state::Store& s) override {
        s.read(*list_.ticked)->clear();
        s.toggle(*list_.refreshFlag);
    }
    void addAllItemsChecked(state::Store& s) override {
        auto& ticked = *s.read(*list_.ticked);
        for (const auto& row : *s.read(*list_.shown))
            if (std::find(ticked.begin(), ticked.end(), row) == ticked.end()) ticked.push_back(row);
        s.toggle(*list_.refreshFlag);
    }
    void setTempList(state::Store& s, state::RowList<GeneralDocumentsObject> rows) override {
        s.set(*list_.shown, rows);
    }
    void setDocumentTypeTempList(state::Store& s, state::TextList types) override { s.set(*list_.types.shown, types); }
    void addItemCheckedFlagDocumentTypesFilter(state::Store& s, const QString& type) override {
        s.read(*list_.types.ticked)->push_back(type);
        s.toggle(*list_.types.refreshFlag);
        s.set(*list_.types.buttonBool, true);
    }
    void deleteItemCheckedFlagDocumentTypesFilter(state::Store& s, const QString& type) override {
        auto& ticked = *s.read(*list_.types.ticked);
        ticked.erase(std::remove(ticked.begin(), ticked.end(), type), ticked.end());
        s.toggle(*list_.types.refreshFlag);
        if (ticked.empty()) s.set(*list_.types.buttonBool, false);
    }
    void clearAllItemsCheckedFlagDocumentTypesFilter(state::Store& s) override {
        s.read(*list_.types.ticked)->clear();
        s.toggle(*list_.types.refreshFlag);
        s.set(*list_.types.buttonBool, false);
    }
    void setSearchBoolDocumentTypesFilterValue(state::Store& s, bool value) override {
        s.set(*list_.types.searchBool, value);
    }
    void setDocumentState(state::Store& s, const QString& option) override {
        s.set(cells::documentStateFilterModalShipDocumentsDetails,
              kit::toggledChoice(s.read(cells::documentStateFilterModalShipDocumentsDetails), option,
                                 kit::choice::kValid, kit::choice::kInvalid));
    }
    void setMyDocumentsState(state::Store& s, const QString& option) override {
        s.set(cells::myDocumentsFilterModalShipDocumentsDetails,
              kit::toggledChoice(s.read(cells::myDocumentsFilterModalShipDocumentsDetails), option,
                                 kit::choice::kShared, kit::choice::kNotShared));
    }
    void setThirdPartyDocumentsState(state::Store& s, const QString& option) override {
        s.set(cells::thirdPartyDocumentsFilterModalShipDocumentsDetails,
              kit::toggledChoice(s.read(cells::thirdPartyDocumentsFilterModalShipDocumentsDetails), option,
                                 kit::choice::kAllowed, kit::choice::kDenied));
    }
    void resetModalFilters(state::Store& s) override {
        setDocumentState(s, QString());
        setMyDocumentsState(s, QString());
        setThirdPartyDocumentsState(s, QString());
    }
    void setFilterDate(state::Store& s, state::OptionalDate date) override {
        s.set(cells::pickedDateFilterModalShipDocumentsDetails, date);
    }
    void setSearchFieldInput(state::Store& s, const QString& text) override {
        s.set(cells::searchFieldInputShipDocumentsDetails, text);
    }
    void resetSearchFieldInputController(state::Store& s) override {
        s.read(cells::searchFieldInputControllerShipDocumentsDetails)->clear();
    }

private:
    kit::BrowsingBinding list_{};
};

}  // namespace tw::test
