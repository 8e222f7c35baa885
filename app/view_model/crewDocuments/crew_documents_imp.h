// The crews of the signed-in user and the crew sheet's working state: the crews in
// "tb_tripulacaoDetails", their members in "tb_tripulanteDetails", the persons that can be picked,
// the ticked persons and the pending member changes of an edited crew. Holds nothing itself: every
// operation reads and writes the store's cells or the database.
#pragma once

#include "model/crew_details_model.h"
#include "model/crew_member_details_model.h"
#include "model/person_object.h"
#include "state/all_cells.h"
#include "state/crew_sheet_cells.h"

#include <QCoro/QCoroTask>

#include <QList>

namespace tw::crew {

using Crews = state::RowList<CrewDetailsModel>;
using Persons = state::RowList<PersonObject>;

class CrewDocumentsImp {
public:
    // Storage.
    QCoro::Task<Crews> getCrewsBD(state::Store& ref);
    void setList(state::Store& ref, Crews crews);
    void setTempList(state::Store& ref, Crews crews);
    QCoro::Task<> deleteCrew(qint64 id);
    // The crew row and its members in one transaction; the members point at the id the crew row
    // received: all of it is stored, or nothing.
    QCoro::Task<> saveCrew(CrewDetailsModel crew, QList<CrewMemberDetailsModel> members);
    QCoro::Task<> updateCrew(CrewDetailsModel crew);
    // The pending additions and removals of the edited crew, in one transaction.
    QCoro::Task<> updateCrewMembers(state::Store& ref, qint64 crewId);

    // The persons that can be picked, and the members of the crew being edited. Each drops its
    // result when the sheet closed while it ran.
    QCoro::Task<> getMaritimesBD(state::Store& ref);
    QCoro::Task<> getCrewmatesToEditBD(state::Store& ref, qint64 crewId);
    void setMaritimeList(state::Store& ref, Persons persons);
    void setMaritimeTempList(state::Store& ref, Persons persons);

    // Ticked persons.
    void addItemCheckedFlagMaritimeListCrewDocumentsAddCrewModal(state::Store& ref,
                                                                 const std::shared_ptr<PersonObject>& person);
    void deleteItemCheckedFlagMaritimeListCrewDocumentsAddCrewModal(state::Store& ref,
                                                                    const std::shared_ptr<PersonObject>& person);
    void addAllItemsCheckedFlagMaritimeListCrewDocumentsAddCrewModal(state::Store& ref);
    void clearAllItemsCheckedFlagMaritimeListCrewDocumentsAddCrewModal(state::Store& ref);

    // Sheet cells.
    void setSearchBoolMaritimeListCrewDocumentsAddCrewModal(state::Store& ref, bool value);
    void setBoolCrewDocumentsAddCrewModalExpandedTile(state::Store& ref, bool value);
    void setCrewDocumentsAddCrewModalState(state::Store& ref, const QString& mode);
    void saveCrewId(state::Store& ref, qint64 id);
    void setSearchFieldInputCrewName(state::Store& ref, const QString& text);
    void setSearchFieldInputShipName(state::Store& ref, const QString& text);
    void setControllersText(state::Store& ref, const QString& crewName, const QString& shipName);
    void resetControllers(state::Store& ref);
    void setSavedCrewNameAndShipName(state::Store& ref, const QString& crewName, const QString& shipName);
    void emptyToAddList(state::Store& ref);
    void emptyToDeleteList(state::Store& ref);

    // Pending member changes of an edited crew.
    bool checkIfMaritimeIsInToAddList(state::Store& ref, const std::shared_ptr<PersonObject>& person);
    void removeMaritimeFromToAddList(state::Store& ref, const std::shared_ptr<PersonObject>& person);
    bool checkIfCrewmateIsInToDeleteList(state::Store& ref, const std::shared_ptr<PersonObject>& person);
    void addMaritimeToToDeleteList(state::Store& ref, const std::shared_ptr<PersonObject>& person);
    bool checkIfCrewmateIsInSavedList(state::Store& ref, const std::shared_ptr<PersonObject>& person);
    // A removal confirmed in the sheet, and the picker's add button.
    void keepRemoval(state::Store& ref, const std::shared_ptr<PersonObject>& person);
    void keepTickedAsPending(state::Store& ref);
    // Makes the two lists match the sheet: the ticked persons not saved are added, the saved
    // crewmates not ticked removed.
    void completePendingLists(state::Store& ref);

    // The rules of the button row.
    void checkSearchFieldInputs(state::Store& ref);
    void checkIfCrewIsTheSameAsSavedOne(state::Store& ref);
    bool checkSearchFieldInputsAreEqualToSavedOnes(state::Store& ref);
    bool checkIfCheckedMaritimeListIsEqualToSavedCrewmateList(state::Store& ref);
    // The rule of the sheet's mode.
    void checkButtonRule(state::Store& ref);

    void resetFieldsCrewDocumentsAddCrewModal(state::Store& ref);
    // The sheet's reset as it closes: the loads of this opening that have not ended yet write
    // nothing afterwards.
    void closeCrewSheet(state::Store& ref);
};

// The crew sheet's mode for a new crew.
inline constexpr char kCreateMode[] = "create";
inline constexpr char kUpdateMode[] = "update";

}  // namespace tw::crew
