// A named state cell: its name, value type and initial-value rule. Cells are declared once, as
// constants, in the per-feature headers (global_cells.h, ship_documents_cells.h, ...); their
// values live in a Store. See store.h for the notification rule.
#pragma once

#include <QDateTime>
#include <QString>

#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

namespace tw::state {

template <typename T>
struct Cell {
    using Value = T;
    const char* name;
    // Returns a fresh initial value each time a store first uses the cell.
    T (*initial)();
};

// A list whose identity matters: cells hold it by pointer, so a list stored in two cells is one
// object, and changing it in place notifies nobody.
template <typename T>
using SharedList = std::shared_ptr<std::vector<T>>;
// Rows and persons are shared objects compared by identity.
template <typename Row>
using RowList = SharedList<std::shared_ptr<Row>>;
using TextList = SharedList<QString>;
// A nullable date of a filter field; no value means no date filter.
using OptionalDate = std::optional<QDateTime>;

template <typename T>
SharedList<T> newList() {
    return std::make_shared<std::vector<T>>();
}

// Whether a new value counts as the one a cell already holds (then nobody is notified).
template <typename T>
bool sameValue(const T& held, const T& given) {
    if constexpr (std::is_arithmetic_v<T>) {
        return held == given;
    } else if constexpr (std::is_same_v<T, QString>) {
        // A text is the same object only when it shares the held text's characters.
        return held.constData() == given.constData() && held.size() == given.size();
    } else if constexpr (std::is_same_v<T, OptionalDate>) {
        // Dates have no identity; only "no date" given for "no date" is the same.
        return !held && !given;
    } else {
        // Pointers and variants of pointers: the same object.
        return held == given;
    }
}

}  // namespace tw::state
