// The persons ticked in one of the sharing sheets (share, cancel for one document, cancel for
// several), with the flag that redraws the sheet and the flag that shows its foot bar while
// someone is ticked. Holds only the cells' names.
#pragma once

#include "model/person_object.h"
#include "state/store.h"

#include <QList>
#include <QString>

#include <memory>

namespace tw::sharing {

struct TickedPersons {
    const state::Cell<state::RowList<PersonObject>>& ticked;
    const state::Cell<bool>& refresh;
    const state::Cell<bool>& footShown;

    void add(state::Store& ref, const std::shared_ptr<PersonObject>& person) const;
    void remove(state::Store& ref, const std::shared_ptr<PersonObject>& person) const;
    // Ticks each of persons not ticked yet.
    void addAll(state::Store& ref, const QList<std::shared_ptr<PersonObject>>& persons) const;
    void clear(state::Store& ref) const;
    bool holds(state::Store& ref, const std::shared_ptr<PersonObject>& person) const;
};

// The persons' names as the console shows them: "[Ana, Rui]".
QString describe(const QList<std::shared_ptr<PersonObject>>& persons);
QString describe(const state::RowList<PersonObject>& persons);

}  // namespace tw::sharing
