// Crews tab: crews, the members of a crew, a member's documents (screen 2), their details card and the crew sheet.
// One constant per cell; the names, types and initial values are fixed.
#pragma once

#include "state/initial_values.h"

namespace tw::cells {

inline constexpr state::Cell<state::RowList<CrewDetailsModel>> listCrewDocuments{"listCrewDocuments", &state::newList<std::shared_ptr<CrewDetailsModel>>};
inline constexpr state::Cell<state::RowList<CrewDetailsModel>> tempListCrewDocuments{"tempListCrewDocuments", &state::newList<std::shared_ptr<CrewDetailsModel>>};
inline constexpr state::Cell<bool> refreshFlagCrewDocuments{"refreshFlagCrewDocuments", &state::constant<false>};
inline constexpr state::Cell<int> chosenCrewId{"chosenCrewId", &state::constant<0>};
inline constexpr state::Cell<state::RowList<PersonObject>> listCrewDocumentsDetails{"listCrewDocumentsDetails", &state::newList<std::shared_ptr<PersonObject>>};
inline constexpr state::Cell<state::RowList<PersonObject>> tempListCrewDocumentsDetails{"tempListCrewDocumentsDetails", &state::newList<std::shared_ptr<PersonObject>>};
inline constexpr state::Cell<bool> refreshFlagCrewDocumentsDetails{"refreshFlagCrewDocumentsDetails", &state::constant<false>};
inline constexpr state::Cell<QString> chosenCrewmateNif{"chosenCrewmateNif", &state::emptyText};
inline constexpr state::Cell<state::RowList<GeneralDocumentsObject>> listCrewDocumentsDetailsDetails{"listCrewDocumentsDetailsDetails", &state::newList<std::shared_ptr<GeneralDocumentsObject>>};
inline constexpr state::Cell<state::RowList<GeneralDocumentsObject>> tempListCrewDocumentsDetailsDetails{"tempListCrewDocumentsDetailsDetails", &state::newList<std::shared_ptr<GeneralDocumentsObject>>};
inline constexpr state::Cell<state::RowList<GeneralDocumentsObject>> listItemsCheckedCrewDocumentsDetailsDetails{"listItemsCheckedCrewDocumentsDetailsDetails", &state::newList<std::shared_ptr<GeneralDocumentsObject>>};
inline constexpr state::Cell<bool> refreshFlagCrewDocumentsDetailsDetails{"refreshFlagCrewDocumentsDetailsDetails", &state::constant<false>};
inline constexpr state::Cell<bool> refreshFlagCrewDocumentsDetailsDetailsDetails{"refreshFlagCrewDocumentsDetailsDetailsDetails", &state::constant<false>};
inline constexpr state::Cell<int> filterCrewDocumentsDetailsDetails{"filterCrewDocumentsDetailsDetails", &state::constant<0>};
inline constexpr state::Cell<state::TextList> listDocumentTypesFilterCrewDocumentsDetailsDetails{"listDocumentTypesFilterCrewDocumentsDetailsDetails", &state::newList<QString>};
inline constexpr state::Cell<state::TextList> tempListDocumentTypesFilterCrewDocumentsDetailsDetails{"tempListDocumentTypesFilterCrewDocumentsDetailsDetails", &state::newList<QString>};
inline constexpr state::Cell<state::TextList> listItemsCheckedDocumentTypesFilterCrewDocumentsDetailsDetails{"listItemsCheckedDocumentTypesFilterCrewDocumentsDetailsDetails", &state::newList<QString>};
inline constexpr state::Cell<bool> refreshFlagDocumentTypesFilterCrewDocumentsDetailsDetails{"refreshFlagDocumentTypesFilterCrewDocumentsDetailsDetails", &state::constant<false>};
inline constexpr state::Cell<bool> buttonBoolDocumentTypesFilterCrewDocumentsDetailsDetails{"buttonBoolDocumentTypesFilterCrewDocumentsDetailsDetails", &state::constant<false>};
inline constexpr state::Cell<bool> searchBoolDocumentTypesFilterCrewDocumentsDetailsDetails{"searchBoolDocumentTypesFilterCrewDocumentsDetailsDetails", &state::constant<false>};
inline constexpr state::Cell<QString> searchFieldInputCrewDocumentsDetailsDetails{"searchFieldInputCrewDocumentsDetailsDetails", &state::emptyText};
inline constexpr state::Cell<std::shared_ptr<state::TextController>> searchFieldInputControllerCrewDocumentsDetailsDetails{"searchFieldInputControllerCrewDocumentsDetailsDetails", &state::newController};
inline constexpr state::Cell<state::OptionalDate> pickedDateFilterModalCrewDocumentsDetailsDetails{"pickedDateFilterModalCrewDocumentsDetailsDetails", &state::noDate};
inline constexpr state::Cell<QString> documentStateFilterModalCrewDocumentsDetailsDetails{"documentStateFilterModalCrewDocumentsDetailsDetails", &state::emptyText};
inline constexpr state::Cell<QString> myDocumentsFilterModalCrewDocumentsDetailsDetails{"myDocumentsFilterModalCrewDocumentsDetailsDetails", &state::emptyText};
inline constexpr state::Cell<QString> thirdPartyDocumentsFilterCrewDocumentsDetailsDetails{"thirdPartyDocumentsFilterCrewDocumentsDetailsDetails", &state::emptyText};
inline constexpr state::Cell<QString> crewDocumentsAddCrewModalState{"crewDocumentsAddCrewModalState", &state::emptyText};
inline constexpr state::Cell<std::shared_ptr<state::TextController>> crewNameController{"crewNameController", &state::newController};
inline constexpr state::Cell<std::shared_ptr<state::TextController>> shipNameController{"shipNameController", &state::newController};
inline constexpr state::Cell<QString> searchFieldInputCrewNameCrewDocumentsAddCrewModal{"searchFieldInputCrewNameCrewDocumentsAddCrewModal", &state::emptyText};
inline constexpr state::Cell<QString> searchFieldInputShipNameCrewDocumentsAddCrewModal{"searchFieldInputShipNameCrewDocumentsAddCrewModal", &state::emptyText};
inline constexpr state::Cell<QString> savedCrewNameCrewDocumentsAddCrewModal{"savedCrewNameCrewDocumentsAddCrewModal", &state::emptyText};
inline constexpr state::Cell<QString> savedShipNameCrewDocumentsAddCrewModal{"savedShipNameCrewDocumentsAddCrewModal", &state::emptyText};
inline constexpr state::Cell<bool> buttonBoolCrewDocumentsAddCrewModal{"buttonBoolCrewDocumentsAddCrewModal", &state::constant<false>};
inline constexpr state::Cell<bool> boolCrewDocumentsAddCrewModalExpandedTile{"boolCrewDocumentsAddCrewModalExpandedTile", &state::constant<true>};
inline constexpr state::Cell<state::RowList<PersonObject>> listMaritimeCrewDocumentsAddCrewModal{"listMaritimeCrewDocumentsAddCrewModal", &state::newList<std::shared_ptr<PersonObject>>};
inline constexpr state::Cell<state::RowList<PersonObject>> tempListMaritimeCrewDocumentsAddCrewModal{"tempListMaritimeCrewDocumentsAddCrewModal", &state::newList<std::shared_ptr<PersonObject>>};
inline constexpr state::Cell<state::RowList<PersonObject>> listItemsCheckedMaritimeCrewDocumentsAddCrewModal{"listItemsCheckedMaritimeCrewDocumentsAddCrewModal", &state::newList<std::shared_ptr<PersonObject>>};
inline constexpr state::Cell<bool> refreshFlagMaritimeListCrewDocumentsAddCrewModal{"refreshFlagMaritimeListCrewDocumentsAddCrewModal", &state::constant<false>};
inline constexpr state::Cell<bool> buttonBoolMaritimeListCrewDocumentsAddCrewModal{"buttonBoolMaritimeListCrewDocumentsAddCrewModal", &state::constant<false>};
inline constexpr state::Cell<bool> boolListItemsCheckedMaritimeCrewDocumentsAddCrewModal{"boolListItemsCheckedMaritimeCrewDocumentsAddCrewModal", &state::constant<false>};
inline constexpr state::Cell<bool> searchBoolMaritimeListCrewDocumentsAddCrewModal{"searchBoolMaritimeListCrewDocumentsAddCrewModal", &state::constant<false>};
inline constexpr state::Cell<state::RowList<PersonObject>> listSavedCrewmatesCrewDocumentsAddCrewModal{"listSavedCrewmatesCrewDocumentsAddCrewModal", &state::newList<std::shared_ptr<PersonObject>>};
inline constexpr state::Cell<state::RowList<PersonObject>> listToAddMaritimesCrewDocumentsAddCrewModal{"listToAddMaritimesCrewDocumentsAddCrewModal", &state::newList<std::shared_ptr<PersonObject>>};
inline constexpr state::Cell<state::RowList<PersonObject>> listToDeleteMaritimesCrewDocumentsAddCrewModal{"listToDeleteMaritimesCrewDocumentsAddCrewModal", &state::newList<std::shared_ptr<PersonObject>>};

}  // namespace tw::cells
