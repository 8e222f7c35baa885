// Ships tab: the ships list, the documents of the chosen ship (screen 6) and their details card.
// One constant per cell; the names, types and initial values are fixed.
#pragma once

#include "state/initial_values.h"

namespace tw::cells {

inline constexpr state::Cell<state::RowList<GeneralDocumentsObject>> listShipDocuments{"listShipDocuments", &state::newList<std::shared_ptr<GeneralDocumentsObject>>};
inline constexpr state::Cell<state::RowList<GeneralDocumentsObject>> tempListShipDocuments{"tempListShipDocuments", &state::newList<std::shared_ptr<GeneralDocumentsObject>>};
inline constexpr state::Cell<bool> refreshFlagShipDocuments{"refreshFlagShipDocuments", &state::constant<false>};
inline constexpr state::Cell<state::RowList<GeneralDocumentsObject>> listShipDocumentsDetails{"listShipDocumentsDetails", &state::newList<std::shared_ptr<GeneralDocumentsObject>>};
inline constexpr state::Cell<state::RowList<GeneralDocumentsObject>> tempListShipDocumentsDetails{"tempListShipDocumentsDetails", &state::newList<std::shared_ptr<GeneralDocumentsObject>>};
inline constexpr state::Cell<state::RowList<GeneralDocumentsObject>> listItemsCheckedShipDocumentsDetails{"listItemsCheckedShipDocumentsDetails", &state::newList<std::shared_ptr<GeneralDocumentsObject>>};
inline constexpr state::Cell<bool> refreshFlagShipDocumentsDetails{"refreshFlagShipDocumentsDetails", &state::constant<false>};
inline constexpr state::Cell<bool> refreshFlagShipDocumentsDetailsDetails{"refreshFlagShipDocumentsDetailsDetails", &state::constant<false>};
inline constexpr state::Cell<int> filterShipDocumentsDetails{"filterShipDocumentsDetails", &state::constant<0>};
inline constexpr state::Cell<state::TextList> listDocumentTypesFilterShipDocumentsDetails{"listDocumentTypesFilterShipDocumentsDetails", &state::newList<QString>};
inline constexpr state::Cell<state::TextList> tempListDocumentTypesFilterShipDocumentsDetails{"tempListDocumentTypesFilterShipDocumentsDetails", &state::newList<QString>};
inline constexpr state::Cell<state::TextList> listItemsCheckedDocumentTypesFilterShipDocumentsDetails{"listItemsCheckedDocumentTypesFilterShipDocumentsDetails", &state::newList<QString>};
inline constexpr state::Cell<bool> refreshFlagDocumentTypesFilterShipDocumentsDetails{"refreshFlagDocumentTypesFilterShipDocumentsDetails", &state::constant<false>};
inline constexpr state::Cell<bool> buttonBoolDocumentTypesFilterShipDocumentsDetails{"buttonBoolDocumentTypesFilterShipDocumentsDetails", &state::constant<false>};
inline constexpr state::Cell<bool> searchBoolDocumentTypesFilterShipDocumentsDetails{"searchBoolDocumentTypesFilterShipDocumentsDetails", &state::constant<false>};
inline constexpr state::Cell<QString> searchFieldInputShipDocumentsDetails{"searchFieldInputShipDocumentsDetails", &state::emptyText};
inline constexpr state::Cell<std::shared_ptr<state::TextController>> searchFieldInputControllerShipDocumentsDetails{"searchFieldInputControllerShipDocumentsDetails", &state::newController};
inline constexpr state::Cell<state::OptionalDate> pickedDateFilterModalShipDocumentsDetails{"pickedDateFilterModalShipDocumentsDetails", &state::noDate};
inline constexpr state::Cell<QString> documentStateFilterModalShipDocumentsDetails{"documentStateFilterModalShipDocumentsDetails", &state::emptyText};
inline constexpr state::Cell<QString> myDocumentsFilterModalShipDocumentsDetails{"myDocumentsFilterModalShipDocumentsDetails", &state::emptyText};
inline constexpr state::Cell<QString> thirdPartyDocumentsFilterModalShipDocumentsDetails{"thirdPartyDocumentsFilterModalShipDocumentsDetails", &state::emptyText};

}  // namespace tw::cells
