// What the four lists of the synchronisation hub (to import 7, to update 8, shared with the user
// 9, expired 10) do alike on their cells: the full and shown rows, the ticked rows, the
// document-type checklist, the filter sheet's text and the progress counter. Holds nothing but
// the list's cell names; make one per call.
#pragma once

#include "state/all_cells.h"
#include "state/text_controller.h"
#include "ui_items/lists/list_binding.h"
#include "ui_items/lists/list_rules.h"
#include "utils/console.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>

#include <algorithm>
#include <exception>
#include <optional>

namespace tw {

// The answer of a list screen's load: nothing when it failed; noInternet when the failure was the
// missing connection (the screen then shows "Sem ligação à internet").
template <typename Answer>
struct ListLoad {
    std::optional<Answer> answer;
    bool noInternet = false;
};

// A failed load as the list screens report it: a failure without a message says so on the
// console; answers whether the connection was missing.
bool noteLoadFailure(std::exception_ptr error);

// The distinct document types of rows, in first-seen order, compared exactly.
template <typename Row>
state::TextList distinctTypes(const state::RowList<Row>& rows) {
    auto types = state::newList<QString>();
    for (const auto& row : *rows)
        if (std::find(types->begin(), types->end(), row->docTipo) == types->end()) types->push_back(row->docTipo);
    return types;
}

// Rows of an answer as a list for the cells (the same record objects).
template <typename Row>
state::RowList<Row> rowListOf(const QList<std::shared_ptr<Row>>& rows) {
    return std::make_shared<std::vector<std::shared_ptr<Row>>>(rows.begin(), rows.end());
}

template <typename Row>
class SyncListImp : public kit::CheckedListModel<Row> {
public:
    using Binding = kit::ListBinding<Row, kit::CheckedListModel<Row>>;
    struct Cells {
        int screen;
        const state::Cell<QString>* searchFieldInput;
        const state::Cell<std::shared_ptr<state::TextController>>* searchFieldController;
        const state::Cell<int>* counter;  // the progress counter of the list's action
    };

    explicit SyncListImp(Cells cells) : cells_(cells) {
        kit::withDocumentList(cells.screen, [&](const auto& binding) {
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
        for (const auto& row : *ref.read(*list_.shown))
            if (!kit::holds(ticked, row)) ticked->push_back(row);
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
        ref.set(*cells_.searchFieldInput, text);
        console::printLine(ref.read(*cells_.searchFieldInput));
    }
    void resetSearchFieldInputController(state::Store& ref) { ref.read(*cells_.searchFieldController)->clear(); }

    const Binding& binding() const { return list_; }

protected:
    // The full and shown lists emptied in place, unannounced (the screen is closing).
    void clearLists(state::Store& ref) {
        ref.read(*list_.full)->clear();
        ref.read(*list_.shown)->clear();
    }
    void incrementCounter(state::Store& ref) { ref.increment(*cells_.counter); }
    void resetCounter(state::Store& ref) { ref.set(*cells_.counter, 0); }

    const Cells cells_;
    Binding list_{};
};

}  // namespace tw
