// What the four lists of the synchronisation hub (to import 7, to update 8, shared with the user
// 9, expired 10) add to every selectable list: the progress counter of their action. Holds
// nothing but the list's cell names; make one per call.
#pragma once

#include "utils/db_helper.h"
#include "view_model/documentLists/checked_list_imp.h"
#include "view_model/synchronization/synchronization_view_model.h"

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

// Rows of an answer as a list for the cells (the same record objects).
template <typename Row>
state::RowList<Row> rowListOf(const QList<std::shared_ptr<Row>>& rows) {
    return std::make_shared<std::vector<std::shared_ptr<Row>>>(rows.begin(), rows.end());
}

template <typename Row>
class SyncListImp : public CheckedListImp<Row> {
public:
    struct Cells {
        int screen;
        const state::Cell<QString>* searchFieldInput;
        const state::Cell<std::shared_ptr<state::TextController>>* searchFieldController;
        const state::Cell<int>* counter;  // the progress counter of the list's action
    };

    explicit SyncListImp(Cells cells)
        : CheckedListImp<Row>(cells.screen, {cells.searchFieldInput, cells.searchFieldController}), cells_(cells) {}

protected:
    // After the first answer with rows: all and shown rows, the hub's count (the backend's total,
    // set through setCount) and the distinct types.
    template <typename Answer>
    void fillLists(state::Store& ref, const Answer& answer,
                   void (SynchronizationViewModelImp::*setCount)(state::Store&, int)) {
        const auto rows = rowListOf(answer.resultData);
        this->setList(ref, rows);
        this->setTempList(ref, rows);
        (SynchronizationViewModelImp().*setCount)(ref, answer.recordCount.totalRecs);
        const auto types = distinctTypes(rows);
        this->setDocumentTypeList(ref, types);
        this->setDocumentTypeTempList(ref, types);
    }
    // The full and shown lists emptied in place, unannounced (the screen is closing).
    void clearLists(state::Store& ref) {
        ref.read(*this->list_.full)->clear();
        ref.read(*this->list_.shown)->clear();
    }
    void incrementCounter(state::Store& ref) { ref.increment(*cells_.counter); }
    void resetCounter(state::Store& ref) { ref.set(*cells_.counter, 0); }

    const Cells cells_;
};

}  // namespace tw
