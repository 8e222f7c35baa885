// The selection, type-choice and ownership rules that the kit's rows, header and sheets apply to a
// list's cells. Rows are compared by identity, texts by value.
#pragma once

#include "state/all_cells.h"
#include "ui_items/lists/list_binding.h"
#include "utils/console.h"
#include "view_model/bottomNavigation/bottom_nav_model_imp.h"

#include <QHash>
#include <QStringList>

#include <algorithm>
#include <unordered_set>
#include <vector>

namespace tw::kit {

template <typename T>
bool holds(const state::SharedList<T>& list, const T& item) {
    return list && std::find(list->begin(), list->end(), item) != list->end();
}

// True when no row of the shown list is among the ticked rows; an empty shown list gives true.
template <typename T>
bool isListCheckedEmpty(const state::SharedList<T>& ticked, const state::SharedList<T>& shown) {
    if (!shown || !ticked || ticked->empty()) return true;
    // A set of what is ticked keeps this linear when thousands of rows are ticked.
    const std::unordered_set<T> tickedSet(ticked->begin(), ticked->end());
    return std::none_of(shown->begin(), shown->end(), [&](const T& row) { return tickedSet.contains(row); });
}

// The rows of a list as its three-state button asks: 0 all, 1 the user's own, others the rest.
template <typename Row>
state::RowList<Row> rowsByOwnership(const state::RowList<Row>& full, int threeState) {
    if (threeState == 0) return std::make_shared<std::vector<std::shared_ptr<Row>>>(*full);
    auto rows = state::newList<std::shared_ptr<Row>>();
    for (const auto& row : *full)
        if ((row->docFlagUtilizadorTitular == 1) == (threeState == 1)) rows->push_back(row);
    return rows;
}

// The rows of the ticked types, grouped by type in the order in which the types were ticked.
template <typename Row>
state::RowList<Row> rowsOfTypes(const state::RowList<Row>& full, const state::TextList& types) {
    // One pass over the rows, each distinct text lowered once: every row joins the group of its
    // lowered type, and the groups follow one another in the order of the ticked types.
    QHash<QString, qsizetype> groupOfLowered;
    for (const auto& type : *types) {
        const QString lowered = type.toLower();
        if (!groupOfLowered.contains(lowered)) groupOfLowered.insert(lowered, groupOfLowered.size());
    }
    std::vector<std::vector<std::shared_ptr<Row>>> groups(size_t(groupOfLowered.size()));
    QHash<QString, qsizetype> groupOfText;
    for (const auto& row : *full) {
        const auto known = groupOfText.constFind(row->docTipo);
        const qsizetype group = known != groupOfText.cend() ? *known : groupOfLowered.value(row->docTipo.toLower(), -1);
        if (known == groupOfText.cend()) groupOfText.insert(row->docTipo, group);
        if (group >= 0) groups[size_t(group)].push_back(row);
    }
    auto rows = state::newList<std::shared_ptr<Row>>();
    for (const auto& type : *types) {
        const auto& group = groups[size_t(groupOfLowered.value(type.toLower()))];
        rows->insert(rows->end(), group.begin(), group.end());
    }
    return rows;
}

// The types containing the query, case-insensitively, in their order.
state::TextList matchingTypes(const state::TextList& all, const QString& query);

// The ticked rows as a console text: their document types.
template <typename Row>
QString describeRows(const state::RowList<Row>& rows) {
    QStringList parts;
    for (const auto& row : *rows) parts << row->docTipo;
    return QLatin1Char('[') + parts.join(QStringLiteral(", ")) + QLatin1Char(']');
}

// Hides the tab bar on a first tick, and shows it again once no shown row is ticked.
template <typename Binding>
void followSelectionWithTabBar(state::Store& store, const Binding& list) {
    if (!list.inTab()) return;
    if (!store.read(cells::isBottNavHidden) || isListCheckedEmpty(store.read(*list.ticked), store.read(*list.shown)))
        BottomNavModelImp().modifyBottNavHidden(store);
}

// A tick on the row at position of the shown rows: it leaves or joins the ticked rows.
template <typename Binding>
void toggleRowTicked(state::Store& store, const Binding& list, int position) {
    const auto shown = store.read(*list.shown);
    if (position < 0 || position >= int(shown->size())) return;
    auto model = list.model();
    if (!model) return;
    const auto row = shown->at(position);
    if (holds(store.read(*list.ticked), row)) model->deleteItemChecked(store, row);
    else model->addItemChecked(store, row);
    followSelectionWithTabBar(store, list);
}

// The header's link: unselect all when as many rows are ticked as shown, else select all.
template <typename Binding>
void selectOrUnselectAll(state::Store& store, const Binding& list) {
    auto model = list.model();
    if (!model) return;
    if (store.read(*list.ticked)->size() == store.read(*list.shown)->size()) model->clearAllItemsChecked(store);
    else model->addAllItemsChecked(store);
    followSelectionWithTabBar(store, list);
}

// Shows the rows that the list's three-state button asks for and empties the ticked rows. A
// selection emptied this way ends as the last untick does: the tab bar comes back in place of
// the bar of actions, which would otherwise act on nothing.
template <typename Binding>
void showRowsByOwnershipAndClearTicks(state::Store& store, const Binding& list) {
    auto model = list.model();
    if (!model) return;
    const int threeState = store.read(*list.threeState);
    const bool wasSelecting = !store.read(*list.ticked)->empty();
    model->setTempList(store, rowsByOwnership(store.read(*list.full), threeState));
    model->clearAllItemsChecked(store);
    const char* line = threeState == 0   ? "List after clear - 1: "
                       : threeState == 1 ? "List after clear - 2: "
                                         : "List after clear - 3: ";
    console::printLine(QString::fromUtf8(line) + describeRows(store.read(*list.ticked)));
    if (wasSelecting && list.inTab() && store.read(cells::isBottNavHidden))
        BottomNavModelImp().modifyBottNavHidden(store);
}

}  // namespace tw::kit
