// Ship communications: the two reports, the species dialog, the ship picker and the stored communications (screen 12).
// One constant per cell; the names, types and initial values are fixed.
#pragma once

#include "state/initial_values.h"

namespace tw::cells {

inline constexpr state::Cell<std::shared_ptr<BrokenBoxSubmissionModel>> genericBrokenBoxFormObject{"genericBrokenBoxFormObject", &state::defaultBrokenBoxSubmission};
inline constexpr state::Cell<bool> refreshFlagBrokenBox{"refreshFlagBrokenBox", &state::constant<false>};
inline constexpr state::Cell<bool> switchPersonalOtherBrokenBox{"switchPersonalOtherBrokenBox", &state::constant<false>};
inline constexpr state::Cell<std::shared_ptr<ReportedCaptureModel>> genericDeepSeaSpeciesCaptureFormObject{"genericDeepSeaSpeciesCaptureFormObject", &state::defaultReportedCapture};
inline constexpr state::Cell<bool> switchPersonalOtherReportCaptures{"switchPersonalOtherReportCaptures", &state::constant<false>};
inline constexpr state::Cell<bool> refreshFlagReportCaptures{"refreshFlagReportCaptures", &state::constant<false>};
inline constexpr state::Cell<state::RowList<CapturedDeepSeaSpeciesModel>> listDeepSeaSpeciesCard{"listDeepSeaSpeciesCard", &state::newList<std::shared_ptr<CapturedDeepSeaSpeciesModel>>};
inline constexpr state::Cell<int> deepSeaSpeciesCapturesDialogMode{"deepSeaSpeciesCapturesDialogMode", &state::constant<0>};
inline constexpr state::Cell<int> deepSeaSpeciesCardBeingEditedIndex{"deepSeaSpeciesCardBeingEditedIndex", &state::constant<-1>};
inline constexpr state::Cell<std::shared_ptr<state::TextController>> onBoardQuantityTextController{"onBoardQuantityTextController", &state::newController};
inline constexpr state::Cell<std::shared_ptr<state::TextController>> unloadQuantityTextController{"unloadQuantityTextController", &state::newController};
inline constexpr state::Cell<QString> speciesNameOldValue{"speciesNameOldValue", &state::emptyText};
inline constexpr state::Cell<QString> captureZoneOldValue{"captureZoneOldValue", &state::emptyText};
inline constexpr state::Cell<QString> onBoardQuantityOldValue{"onBoardQuantityOldValue", &state::emptyText};
inline constexpr state::Cell<QString> unloadQuantityOldValue{"unloadQuantityOldValue", &state::emptyText};
inline constexpr state::Cell<state::SharedList<std::shared_ptr<DropdownMenuOption>>> deepSeaSpeciesDropdownOptionsList{"deepSeaSpeciesDropdownOptionsList", &state::deepSeaSpeciesOptions};
inline constexpr state::Cell<state::SharedList<std::shared_ptr<DropdownMenuOption>>> captureZoneDropdownOptionsList{"captureZoneDropdownOptionsList", &state::captureZoneOptions};
inline constexpr state::Cell<QString> initialName{"initialName", &state::emptyText};
inline constexpr state::Cell<QString> initialEmail{"initialEmail", &state::emptyText};
inline constexpr state::Cell<QString> initialPhone{"initialPhone", &state::emptyText};
inline constexpr state::Cell<int> selectedTabIndexBrokenBoxShipLicenseNumberModal{"selectedTabIndexBrokenBoxShipLicenseNumberModal", &state::constant<0>};
inline constexpr state::Cell<state::RowList<GeneralDocumentsObject>> listMyShipsBrokenBoxShipLicenseNumberModal{"listMyShipsBrokenBoxShipLicenseNumberModal", &state::newList<std::shared_ptr<GeneralDocumentsObject>>};
inline constexpr state::Cell<state::RowList<GeneralDocumentsObject>> tempListMyShipsBrokenBoxShipLicenseNumberModal{"tempListMyShipsBrokenBoxShipLicenseNumberModal", &state::newList<std::shared_ptr<GeneralDocumentsObject>>};
inline constexpr state::Cell<state::RowList<GeneralDocumentsObject>> listOtherShipsBrokenBoxShipLicenseNumberModal{"listOtherShipsBrokenBoxShipLicenseNumberModal", &state::newList<std::shared_ptr<GeneralDocumentsObject>>};
inline constexpr state::Cell<int> radioButtonControllerMyShipsBrokenBoxShipLicenseNumberModal{"radioButtonControllerMyShipsBrokenBoxShipLicenseNumberModal", &state::constant<-1>};
inline constexpr state::Cell<int> radioButtonControllerOtherShipsBrokenBoxShipLicenseNumberModal{"radioButtonControllerOtherShipsBrokenBoxShipLicenseNumberModal", &state::constant<-1>};
inline constexpr state::Cell<QString> checkedShipLicenseNumberBrokenBoxShipLicenseNumberModal{"checkedShipLicenseNumberBrokenBoxShipLicenseNumberModal", &state::emptyText};
inline constexpr state::Cell<QString> chosenShipLicenseNumberBrokenBoxShipLicenseNumberModal{"chosenShipLicenseNumberBrokenBoxShipLicenseNumberModal", &state::emptyText};
inline constexpr state::Cell<bool> buttonBoolBrokenBoxShipLicenseNumberModal{"buttonBoolBrokenBoxShipLicenseNumberModal", &state::constant<false>};
inline constexpr state::Cell<bool> refreshFlagBrokenBoxShipLicenseNumberModal{"refreshFlagBrokenBoxShipLicenseNumberModal", &state::constant<false>};
inline constexpr state::Cell<std::shared_ptr<state::TextController>> searchFieldControllerMyShipsBrokenBoxShipLicenseNumberModal{"searchFieldControllerMyShipsBrokenBoxShipLicenseNumberModal", &state::newController};
inline constexpr state::Cell<std::shared_ptr<state::TextController>> searchFieldControllerOtherShipsBrokenBoxShipLicenseNumberModal{"searchFieldControllerOtherShipsBrokenBoxShipLicenseNumberModal", &state::newController};
inline constexpr state::Cell<state::RowList<Communication>> listConsultCommunications{"listConsultCommunications", &state::newList<std::shared_ptr<Communication>>};
inline constexpr state::Cell<state::RowList<Communication>> tempListConsultCommunications{"tempListConsultCommunications", &state::newList<std::shared_ptr<Communication>>};
inline constexpr state::Cell<state::RowList<Communication>> listItemsCheckedConsultCommunications{"listItemsCheckedConsultCommunications", &state::newList<std::shared_ptr<Communication>>};
inline constexpr state::Cell<bool> refreshFlagConsultCommunications{"refreshFlagConsultCommunications", &state::constant<false>};
inline constexpr state::Cell<bool> buttonBoolConsultCommunications{"buttonBoolConsultCommunications", &state::constant<false>};

}  // namespace tw::cells
