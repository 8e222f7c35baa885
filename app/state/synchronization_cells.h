// The synchronisation hub and its four lists: to import (7), to update (8), shared with the user (9), expired (10).
// One constant per cell; the names, types and initial values are fixed.
#pragma once

#include "state/initial_values.h"

namespace tw::cells {

inline constexpr state::Cell<QString> formattedDate{"formattedDate", &state::emptyText};
inline constexpr state::Cell<QString> formattedTime{"formattedTime", &state::emptyText};
inline constexpr state::Cell<QString> hamburgerRoute{"hamburgerRoute", &state::emptyText};
inline constexpr state::Cell<int> numberOfDocumentsImportedSync{"numberOfDocumentsImportedSync", &state::constant<0>};
inline constexpr state::Cell<int> numberOfDocumentsUpdateSync{"numberOfDocumentsUpdateSync", &state::constant<0>};
inline constexpr state::Cell<int> numberOfDocumentsSharedSync{"numberOfDocumentsSharedSync", &state::constant<0>};
inline constexpr state::Cell<int> numberOfDocumentsInvalidSync{"numberOfDocumentsInvalidSync", &state::constant<0>};
inline constexpr state::Cell<state::RowList<DocumentImportModel>> listDocumentsImport{"listDocumentsImport", &state::newList<std::shared_ptr<DocumentImportModel>>};
inline constexpr state::Cell<state::RowList<DocumentImportModel>> tempListDocumentsImport{"tempListDocumentsImport", &state::newList<std::shared_ptr<DocumentImportModel>>};
inline constexpr state::Cell<state::RowList<DocumentImportModel>> listItemsCheckedDocumentsImport{"listItemsCheckedDocumentsImport", &state::newList<std::shared_ptr<DocumentImportModel>>};
inline constexpr state::Cell<bool> refreshFlagDocumentsImport{"refreshFlagDocumentsImport", &state::constant<false>};
inline constexpr state::Cell<int> numberOfDocumentsImported{"numberOfDocumentsImported", &state::constant<0>};
inline constexpr state::Cell<state::TextList> listDocumentTypesFilterDocumentsToImport{"listDocumentTypesFilterDocumentsToImport", &state::newList<QString>};
inline constexpr state::Cell<state::TextList> tempListDocumentTypesFilterDocumentsToImport{"tempListDocumentTypesFilterDocumentsToImport", &state::newList<QString>};
inline constexpr state::Cell<state::TextList> listItemsCheckedDocumentTypesFilterDocumentsToImport{"listItemsCheckedDocumentTypesFilterDocumentsToImport", &state::newList<QString>};
inline constexpr state::Cell<bool> refreshFlagDocumentTypesFilterDocumentsToImport{"refreshFlagDocumentTypesFilterDocumentsToImport", &state::constant<false>};
inline constexpr state::Cell<bool> buttonBoolDocumentTypesFilterDocumentsToImport{"buttonBoolDocumentTypesFilterDocumentsToImport", &state::constant<false>};
inline constexpr state::Cell<bool> searchBoolDocumentTypesFilterDocumentsToImport{"searchBoolDocumentTypesFilterDocumentsToImport", &state::constant<false>};
inline constexpr state::Cell<QString> searchFieldInputDocumentsToImport{"searchFieldInputDocumentsToImport", &state::emptyText};
inline constexpr state::Cell<std::shared_ptr<state::TextController>> searchFieldInputControllerDocumentsToImport{"searchFieldInputControllerDocumentsToImport", &state::newController};
inline constexpr state::Cell<state::OptionalDate> pickedDateFilterModalDocumentsToImport{"pickedDateFilterModalDocumentsToImport", &state::noDate};
inline constexpr state::Cell<state::RowList<DocumentDetailsModel>> listDocumentsUpdate{"listDocumentsUpdate", &state::newList<std::shared_ptr<DocumentDetailsModel>>};
inline constexpr state::Cell<state::RowList<DocumentDetailsModel>> tempListDocumentsUpdate{"tempListDocumentsUpdate", &state::newList<std::shared_ptr<DocumentDetailsModel>>};
inline constexpr state::Cell<state::RowList<DocumentDetailsModel>> listItemsCheckedDocumentsUpdate{"listItemsCheckedDocumentsUpdate", &state::newList<std::shared_ptr<DocumentDetailsModel>>};
inline constexpr state::Cell<bool> refreshFlagDocumentsUpdate{"refreshFlagDocumentsUpdate", &state::constant<false>};
inline constexpr state::Cell<int> numberOfDocumentsUpdated{"numberOfDocumentsUpdated", &state::constant<0>};
inline constexpr state::Cell<state::TextList> listDocumentTypesFilterDocumentsToUpdate{"listDocumentTypesFilterDocumentsToUpdate", &state::newList<QString>};
inline constexpr state::Cell<state::TextList> tempListDocumentTypesFilterDocumentsToUpdate{"tempListDocumentTypesFilterDocumentsToUpdate", &state::newList<QString>};
inline constexpr state::Cell<state::TextList> listItemsCheckedDocumentTypesFilterDocumentsToUpdate{"listItemsCheckedDocumentTypesFilterDocumentsToUpdate", &state::newList<QString>};
inline constexpr state::Cell<bool> refreshFlagDocumentTypesFilterDocumentsToUpdate{"refreshFlagDocumentTypesFilterDocumentsToUpdate", &state::constant<false>};
inline constexpr state::Cell<bool> buttonBoolDocumentTypesFilterDocumentsToUpdate{"buttonBoolDocumentTypesFilterDocumentsToUpdate", &state::constant<false>};
inline constexpr state::Cell<bool> searchBoolDocumentTypesFilterDocumentsToUpdate{"searchBoolDocumentTypesFilterDocumentsToUpdate", &state::constant<false>};
inline constexpr state::Cell<QString> searchFieldInputDocumentsToUpdate{"searchFieldInputDocumentsToUpdate", &state::emptyText};
inline constexpr state::Cell<std::shared_ptr<state::TextController>> searchFieldInputControllerDocumentsToUpdate{"searchFieldInputControllerDocumentsToUpdate", &state::newController};
inline constexpr state::Cell<state::OptionalDate> pickedDateOfIssueFilterModalDocumentsToUpdate{"pickedDateOfIssueFilterModalDocumentsToUpdate", &state::noDate};
inline constexpr state::Cell<state::OptionalDate> pickedDateOfUpdateFilterModalDocumentsToUpdate{"pickedDateOfUpdateFilterModalDocumentsToUpdate", &state::noDate};
inline constexpr state::Cell<state::RowList<DocumentImportModel>> listDocumentsShared{"listDocumentsShared", &state::newList<std::shared_ptr<DocumentImportModel>>};
inline constexpr state::Cell<state::RowList<DocumentImportModel>> tempListDocumentsShared{"tempListDocumentsShared", &state::newList<std::shared_ptr<DocumentImportModel>>};
inline constexpr state::Cell<state::RowList<DocumentImportModel>> listItemsCheckedDocumentsShared{"listItemsCheckedDocumentsShared", &state::newList<std::shared_ptr<DocumentImportModel>>};
inline constexpr state::Cell<bool> refreshFlagDocumentsShared{"refreshFlagDocumentsShared", &state::constant<false>};
inline constexpr state::Cell<int> numberOfDocumentsShared{"numberOfDocumentsShared", &state::constant<0>};
inline constexpr state::Cell<state::TextList> listDocumentTypesFilterDocumentsShared{"listDocumentTypesFilterDocumentsShared", &state::newList<QString>};
inline constexpr state::Cell<state::TextList> tempListDocumentTypesFilterDocumentsShared{"tempListDocumentTypesFilterDocumentsShared", &state::newList<QString>};
inline constexpr state::Cell<state::TextList> listItemsCheckedDocumentTypesFilterDocumentsShared{"listItemsCheckedDocumentTypesFilterDocumentsShared", &state::newList<QString>};
inline constexpr state::Cell<bool> refreshFlagDocumentTypesFilterDocumentsShared{"refreshFlagDocumentTypesFilterDocumentsShared", &state::constant<false>};
inline constexpr state::Cell<bool> buttonBoolDocumentTypesFilterDocumentsShared{"buttonBoolDocumentTypesFilterDocumentsShared", &state::constant<false>};
inline constexpr state::Cell<bool> searchBoolDocumentTypesFilterDocumentsShared{"searchBoolDocumentTypesFilterDocumentsShared", &state::constant<false>};
inline constexpr state::Cell<QString> searchFieldInputDocumentsShared{"searchFieldInputDocumentsShared", &state::emptyText};
inline constexpr state::Cell<std::shared_ptr<state::TextController>> searchFieldInputControllerDocumentsShared{"searchFieldInputControllerDocumentsShared", &state::newController};
inline constexpr state::Cell<state::OptionalDate> pickedDateOfIssueFilterModalDocumentsShared{"pickedDateOfIssueFilterModalDocumentsShared", &state::noDate};
inline constexpr state::Cell<state::OptionalDate> pickedDateOfShareFilterModalDocumentsShared{"pickedDateOfShareFilterModalDocumentsShared", &state::noDate};
inline constexpr state::Cell<state::RowList<GeneralDocumentsObject>> listDocumentsInvalid{"listDocumentsInvalid", &state::newList<std::shared_ptr<GeneralDocumentsObject>>};
inline constexpr state::Cell<state::RowList<GeneralDocumentsObject>> tempListDocumentsInvalid{"tempListDocumentsInvalid", &state::newList<std::shared_ptr<GeneralDocumentsObject>>};
inline constexpr state::Cell<state::RowList<GeneralDocumentsObject>> listItemsCheckedDocumentsInvalid{"listItemsCheckedDocumentsInvalid", &state::newList<std::shared_ptr<GeneralDocumentsObject>>};
inline constexpr state::Cell<bool> refreshFlagDocumentsInvalid{"refreshFlagDocumentsInvalid", &state::constant<false>};
inline constexpr state::Cell<int> numberOfDocumentsInvalid{"numberOfDocumentsInvalid", &state::constant<0>};
inline constexpr state::Cell<state::TextList> listDocumentTypesFilterDocumentsInvalid{"listDocumentTypesFilterDocumentsInvalid", &state::newList<QString>};
inline constexpr state::Cell<state::TextList> tempListDocumentTypesFilterDocumentsInvalid{"tempListDocumentTypesFilterDocumentsInvalid", &state::newList<QString>};
inline constexpr state::Cell<state::TextList> listItemsCheckedDocumentTypesFilterDocumentsInvalid{"listItemsCheckedDocumentTypesFilterDocumentsInvalid", &state::newList<QString>};
inline constexpr state::Cell<bool> refreshFlagDocumentTypesFilterDocumentsInvalid{"refreshFlagDocumentTypesFilterDocumentsInvalid", &state::constant<false>};
inline constexpr state::Cell<bool> buttonBoolDocumentTypesFilterDocumentsInvalid{"buttonBoolDocumentTypesFilterDocumentsInvalid", &state::constant<false>};
inline constexpr state::Cell<bool> searchBoolDocumentTypesFilterDocumentsInvalid{"searchBoolDocumentTypesFilterDocumentsInvalid", &state::constant<false>};
inline constexpr state::Cell<QString> searchFieldInputDocumentsInvalid{"searchFieldInputDocumentsInvalid", &state::emptyText};
inline constexpr state::Cell<std::shared_ptr<state::TextController>> searchFieldInputControllerDocumentsInvalid{"searchFieldInputControllerDocumentsInvalid", &state::newController};
inline constexpr state::Cell<state::OptionalDate> pickedDateOfIssueFilterModalDocumentsInvalid{"pickedDateOfIssueFilterModalDocumentsInvalid", &state::noDate};
inline constexpr state::Cell<state::OptionalDate> pickedDateOfExpirationFilterModalDocumentsInvalid{"pickedDateOfExpirationFilterModalDocumentsInvalid", &state::noDate};

}  // namespace tw::cells
