// Sharing: the share sheet, the two cancel-share sheets, the results dialog and the PIN-confirmed calls.
// One constant per cell; the names, types and initial values are fixed.
#pragma once

#include "state/initial_values.h"

namespace tw::cells {

inline constexpr state::Cell<state::RowList<GeneralDocumentsObject>> listOfDocumentsToBeShared{"listOfDocumentsToBeShared", &state::newList<std::shared_ptr<GeneralDocumentsObject>>};
inline constexpr state::Cell<state::RowList<ExpansionPanelListObject>> listExpansionPanelsDocumentsShareModal{"listExpansionPanelsDocumentsShareModal", &state::newList<std::shared_ptr<ExpansionPanelListObject>>};
inline constexpr state::Cell<state::RowList<PersonObject>> listItemsCheckedDocumentsShareModal{"listItemsCheckedDocumentsShareModal", &state::newList<std::shared_ptr<PersonObject>>};
inline constexpr state::Cell<bool> buttonBoolDocumentsShareModal{"buttonBoolDocumentsShareModal", &state::constant<false>};
inline constexpr state::Cell<bool> refreshFlagDocumentsShareModal{"refreshFlagDocumentsShareModal", &state::constant<false>};
inline constexpr state::Cell<bool> infoBoxBoolDocumentsShareModal{"infoBoxBoolDocumentsShareModal", &state::constant<true>};
inline constexpr state::Cell<int> numberOfTextFormFields{"numberOfTextFormFields", &state::constant<0>};
inline constexpr state::Cell<state::SharedList<std::shared_ptr<state::TextController>>> textFieldControllersList{"textFieldControllersList", &state::tenNewControllers};
inline constexpr state::Cell<bool> validatorBoolDocumentsShareModal{"validatorBoolDocumentsShareModal", &state::constant<false>};
inline constexpr state::Cell<state::TextList> listOfNifsToShareWith{"listOfNifsToShareWith", &state::newList<QString>};
inline constexpr state::Cell<bool> boolMayBeShared{"boolMayBeShared", &state::constant<false>};
inline constexpr state::Cell<state::RowList<PersonObject>> listDocumentsCancelShareModal{"listDocumentsCancelShareModal", &state::newList<std::shared_ptr<PersonObject>>};
inline constexpr state::Cell<state::RowList<PersonObject>> tempListDocumentsCancelShareModal{"tempListDocumentsCancelShareModal", &state::newList<std::shared_ptr<PersonObject>>};
inline constexpr state::Cell<state::RowList<PersonObject>> listItemsCheckedCancelDocumentsShareModal{"listItemsCheckedCancelDocumentsShareModal", &state::newList<std::shared_ptr<PersonObject>>};
inline constexpr state::Cell<bool> buttonBoolCancelDocumentsShareModal{"buttonBoolCancelDocumentsShareModal", &state::constant<false>};
inline constexpr state::Cell<bool> refreshFlagCancelDocumentsShareModal{"refreshFlagCancelDocumentsShareModal", &state::constant<false>};
inline constexpr state::Cell<bool> searchBoolCancelDocumentsShareModal{"searchBoolCancelDocumentsShareModal", &state::constant<false>};
inline constexpr state::Cell<state::RowList<GeneralDocumentsObject>> listOfDocumentsToBeRevoked{"listOfDocumentsToBeRevoked", &state::newList<std::shared_ptr<GeneralDocumentsObject>>};
inline constexpr state::Cell<state::RowList<ExpansionPanelListObject>> listSeveralDocumentsCancelShareModal{"listSeveralDocumentsCancelShareModal", &state::newList<std::shared_ptr<ExpansionPanelListObject>>};
inline constexpr state::Cell<state::RowList<ExpansionPanelListObject>> tempListSeveralDocumentsCancelShareModal{"tempListSeveralDocumentsCancelShareModal", &state::newList<std::shared_ptr<ExpansionPanelListObject>>};
inline constexpr state::Cell<state::RowList<PersonObject>> listItemsCheckedCancelSeveralDocumentsShareModal{"listItemsCheckedCancelSeveralDocumentsShareModal", &state::newList<std::shared_ptr<PersonObject>>};
inline constexpr state::Cell<bool> buttonBoolCancelSeveralDocumentsShareModal{"buttonBoolCancelSeveralDocumentsShareModal", &state::constant<false>};
inline constexpr state::Cell<bool> refreshFlagCancelSeveralDocumentsShareModal{"refreshFlagCancelSeveralDocumentsShareModal", &state::constant<false>};
inline constexpr state::Cell<bool> searchBoolCancelSeveralDocumentsShareModal{"searchBoolCancelSeveralDocumentsShareModal", &state::constant<false>};
inline constexpr state::Cell<state::RowList<SharedDocumentsResultsObject>> listOfSharedDocumentsResults{"listOfSharedDocumentsResults", &state::newList<std::shared_ptr<SharedDocumentsResultsObject>>};
inline constexpr state::Cell<int> listOfSharedDocumentsResultsIndex{"listOfSharedDocumentsResultsIndex", &state::constant<0>};
inline constexpr state::Cell<state::SharedList<int>> shareRevokeStateArray{"shareRevokeStateArray", &state::newList<int>};

}  // namespace tw::cells
