// What every selectable document list does alike on its cells, whether browsed (the tabs' lists)
// or synchronised (the hub's lists): the full and shown rows, the ticked rows, the document-type
// checklist and the search line. Holds nothing but the list's cell names; make one per call.
#pragma once

#include "state/all_cells.h"
#include "state/text_controller.h"
#include "ui_items/lists/list_binding.h"
#include "ui_items/lists/list_rules.h"
#include "utils/console.h"

#include <QSet>

#include <algorithm>
#include <type_traits>
#include <unordered_set>

namespace tw {

// The distinct document types of rows, in first-seen order, compared exactly.
template <typename Row>
state::TextList distinctTypes(const state::RowList<Row>& rows) {
    auto types = state::newList<QString>();
    QSet<QString> seen;
    for (const auto& row : *rows) {
        const qsizetype before = seen.size();
        seen.insert(row->docTipo);
        if (seen.size() != before) types->push_back(row->docTipo);
    }
    return types;
}

// The search line's cells of one list.
struct SearchCells {
    const state::Cell<QString>* input;
    const state::Cell<std::shared_ptr<state::TextController>>* controller;
};

template <typename Row, typename Model = kit::CheckedListModel<Row>>
class CheckedListImp : public Model {
public:
    using Binding = kit::ListBinding<Row, Model>;

    CheckedListImp(int screen, SearchCells search) : search_(search) {
        kit::withDocumentList(screen, [&](const auto& binding) {
            if constexpr (std::is_same_v<std::decay_t<decltype(binding)>, Binding>) list_ = binding;
        });
    }

    void setList(state::Store& ref, state::RowList<Row> rows) { ref.set(*list_.full, std::move(rows)); }
    void setTempList(state::Store& ref, state::RowList<Row> rows) override { ref.set(*list_.shown, std::move(rows)); }
    void setDocumentTypeList(state::Store& ref, state::TextList types) { ref.set(*list_.types.all, std::move(types)); }
    void setDocumentTypeTempList(state::Store& ref, state::TextList types) override {
        ref.set(*list_.types.shown, std::move(types));
    }

    // The ticked rows change in place; the refresh flag tells the rows to redraw.
    void addItemChecked(state::Store& ref, const std::shared_ptr<Row>& row) override {
        ref.read(*list_.ticked)->push_back(row);
        ref.toggle(*list_.refreshFlag);
    }
    void deleteItemChecked(state::Store& ref, const std::shared_ptr<Row>& row) override {
        auto& ticked = *ref.read(*list_.ticked);
        const auto found = std::find(ticked.begin(), ticked.end(), row);
        if (found != ticked.end()) ticked.erase(found);
        ref.toggle(*list_.refreshFlag);
    }
    // Also the rows that a sheet hides.
    void clearAllItemsChecked(state::Store& ref) override {
        ref.read(*list_.ticked)->clear();
        ref.toggle(*list_.refreshFlag);
    }
    // The shown rows not ticked yet, in shown order.
    void addAllItemsChecked(state::Store& ref) override {
        const auto ticked = ref.read(*list_.ticked);
        // A set of what is ticked keeps this linear on a list of tens of thousands of rows.
        std::unordered_set<std::shared_ptr<Row>> already(ticked->begin(), ticked->end());
        for (const auto& row : *ref.read(*list_.shown))
            if (already.insert(row).second) ticked->push_back(row);
        ref.toggle(*list_.refreshFlag);
        console::printLine(QStringLiteral("List:") + kit::describeRows(ticked));
    }

    void addItemCheckedFlagDocumentTypesFilter(state::Store& ref, const QString& type) override {
        ref.read(*list_.types.ticked)->push_back(type);
        ref.toggle(*list_.types.refreshFlag);
        ref.set(*list_.types.buttonBool, true);
        console::printLine(QStringLiteral("true"));
    }
    void deleteItemCheckedFlagDocumentTypesFilter(state::Store& ref, const QString& type) override {
        auto& ticked = *ref.read(*list_.types.ticked);
        const auto found = std::find(ticked.begin(), ticked.end(), type);
        if (found != ticked.end()) ticked.erase(found);
        ref.toggle(*list_.types.refreshFlag);
        if (ticked.empty()) ref.set(*list_.types.buttonBool, false);
    }
    void clearAllItemsCheckedFlagDocumentTypesFilter(state::Store& ref) override {
        ref.read(*list_.types.ticked)->clear();
        ref.toggle(*list_.types.refreshFlag);
        ref.set(*list_.types.buttonBool, false);
    }
    void setSearchBoolDocumentTypesFilterValue(state::Store& ref, bool value) override {
        ref.set(*list_.types.searchBool, value);
    }

    void setSearchFieldInput(state::Store& ref, const QString& text) {
        ref.set(*search_.input, text);
        console::printLine(ref.read(*search_.input));
    }
    void resetSearchFieldInputController(state::Store& ref) { ref.read(*search_.controller)->clear(); }

    const Binding& binding() const { return list_; }

protected:
    const SearchCells search_;
    Binding list_{};
};

}  // namespace tw
