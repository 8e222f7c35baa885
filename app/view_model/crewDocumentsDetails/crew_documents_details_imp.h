// The members of the crew chosen in the crews list (chosenCrewId), as persons.
#pragma once

#include "model/person_object.h"
#include "state/all_cells.h"

#include <QCoro/QCoroTask>

namespace tw::crew {

class CrewDocumentsDetailsImp {
public:
    QCoro::Task<state::RowList<PersonObject>> getCrewmatesBD(state::Store& ref);
    void setList(state::Store& ref, state::RowList<PersonObject> members);
    void setTempList(state::Store& ref, state::RowList<PersonObject> members);
    void setCrewmateNif(state::Store& ref, const QString& nif);
};

}  // namespace tw::crew
