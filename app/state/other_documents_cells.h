// Other holders tab: the holders list, a holder's documents (screen 4) and their details card.
// One constant per cell; the names, types and initial values are fixed.
#pragma once

#include "state/initial_values.h"

namespace tw::cells {

inline constexpr state::Cell<state::RowList<GeneralDocumentsObject>> listOtherDocuments{"listOtherDocuments", &state::newList<std::shared_ptr<GeneralDocumentsObject>>};
inline constexpr state::Cell<state::RowList<GeneralDocumentsObject>> tempListOtherDocuments{"tempListOtherDocuments", &state::newList<std::shared_ptr<GeneralDocumentsObject>>};
inline constexpr state::Cell<bool> refreshFlagOtherDocuments{"refreshFlagOtherDocuments", &state::constant<false>};
inline constexpr state::Cell<QString> holderNif{"holderNif", &state::emptyText};
inline constexpr state::Cell<QString> holderType{"holderType", &state::emptyText};
inline constexpr state::Cell<int> filterOtherDocumentsButton{"filterOtherDocumentsButton", &state::constant<0>};
inline constexpr state::Cell<state::RowList<GeneralDocumentsObject>> listOtherDocumentsDetails{"listOtherDocumentsDetails", &state::newList<std::shared_ptr<GeneralDocumentsObject>>};
inline constexpr state::Cell<state::RowList<GeneralDocumentsObject>> tempListOtherDocumentsDetails{"tempListOtherDocumentsDetails", &state::newList<std::shared_ptr<GeneralDocumentsObject>>};
inline constexpr state::Cell<state::RowList<GeneralDocumentsObject>> listItemsCheckedOtherDocumentsDetails{"listItemsCheckedOtherDocumentsDetails", &state::newList<std::shared_ptr<GeneralDocumentsObject>>};
inline constexpr state::Cell<bool> refreshFlagOtherDocumentsDetails{"refreshFlagOtherDocumentsDetails", &state::constant<false>};
inline constexpr state::Cell<bool> refreshFlagOtherDocumentsDetailsDetails{"refreshFlagOtherDocumentsDetailsDetails", &state::constant<false>};
inline constexpr state::Cell<state::TextList> listDocumentTypesFilterOtherDocuments{"listDocumentTypesFilterOtherDocuments", &state::newList<QString>};
inline constexpr state::Cell<state::TextList> tempListDocumentTypesFilterOtherDocuments{"tempListDocumentTypesFilterOtherDocuments", &state::newList<QString>};
inline constexpr state::Cell<state::TextList> listItemsCheckedDocumentTypesFilterOtherDocuments{"listItemsCheckedDocumentTypesFilterOtherDocuments", &state::newList<QString>};
inline constexpr state::Cell<bool> refreshFlagDocumentTypesFilterOtherDocuments{"refreshFlagDocumentTypesFilterOtherDocuments", &state::constant<false>};
inline constexpr state::Cell<bool> buttonBoolDocumentTypesFilterOtherDocuments{"buttonBoolDocumentTypesFilterOtherDocuments", &state::constant<false>};
inline constexpr state::Cell<bool> searchBoolDocumentTypesFilterOtherDocuments{"searchBoolDocumentTypesFilterOtherDocuments", &state::constant<false>};
inline constexpr state::Cell<QString> searchFieldInputOtherDocuments{"searchFieldInputOtherDocuments", &state::emptyText};
inline constexpr state::Cell<std::shared_ptr<state::TextController>> searchFieldInputControllerOtherDocuments{"searchFieldInputControllerOtherDocuments", &state::newController};
inline constexpr state::Cell<state::OptionalDate> pickedDateFilterModalOtherDocuments{"pickedDateFilterModalOtherDocuments", &state::noDate};
inline constexpr state::Cell<QString> documentStateFilterModalOtherDocuments{"documentStateFilterModalOtherDocuments", &state::emptyText};
inline constexpr state::Cell<QString> myDocumentsFilterModalOtherDocuments{"myDocumentsFilterModalOtherDocuments", &state::emptyText};
inline constexpr state::Cell<QString> thirdPartyDocumentsFilterModalOtherDocuments{"thirdPartyDocumentsFilterModalOtherDocuments", &state::emptyText};

}  // namespace tw::cells
