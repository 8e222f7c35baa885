// The user's own seafarer documents (screen 3) and their details card.
// One constant per cell; the names, types and initial values are fixed.
#pragma once

#include "state/initial_values.h"

namespace tw::cells {

inline constexpr state::Cell<state::RowList<GeneralDocumentsObject>> listMaritimeDocuments{"listMaritimeDocuments", &state::newList<std::shared_ptr<GeneralDocumentsObject>>};
inline constexpr state::Cell<state::RowList<GeneralDocumentsObject>> tempListMaritimeDocuments{"tempListMaritimeDocuments", &state::newList<std::shared_ptr<GeneralDocumentsObject>>};
inline constexpr state::Cell<state::RowList<GeneralDocumentsObject>> listItemsCheckedMaritimeDocuments{"listItemsCheckedMaritimeDocuments", &state::newList<std::shared_ptr<GeneralDocumentsObject>>};
inline constexpr state::Cell<bool> refreshFlagMaritimeDocuments{"refreshFlagMaritimeDocuments", &state::constant<false>};
inline constexpr state::Cell<bool> refreshFlagMaritimeDocumentsDetails{"refreshFlagMaritimeDocumentsDetails", &state::constant<false>};
inline constexpr state::Cell<int> filterMaritimeDocuments{"filterMaritimeDocuments", &state::constant<0>};
inline constexpr state::Cell<state::TextList> listDocumentTypesFilterMaritimeDocuments{"listDocumentTypesFilterMaritimeDocuments", &state::newList<QString>};
inline constexpr state::Cell<state::TextList> tempListDocumentTypesFilterMaritimeDocuments{"tempListDocumentTypesFilterMaritimeDocuments", &state::newList<QString>};
inline constexpr state::Cell<state::TextList> listItemsCheckedDocumentTypesFilterMaritimeDocuments{"listItemsCheckedDocumentTypesFilterMaritimeDocuments", &state::newList<QString>};
inline constexpr state::Cell<bool> refreshFlagDocumentTypesFilterMaritimeDocuments{"refreshFlagDocumentTypesFilterMaritimeDocuments", &state::constant<false>};
inline constexpr state::Cell<bool> buttonBoolDocumentTypesFilterMaritimeDocuments{"buttonBoolDocumentTypesFilterMaritimeDocuments", &state::constant<false>};
inline constexpr state::Cell<bool> searchBoolDocumentTypesFilterMaritimeDocuments{"searchBoolDocumentTypesFilterMaritimeDocuments", &state::constant<false>};
inline constexpr state::Cell<QString> searchFieldInputMaritimeDocuments{"searchFieldInputMaritimeDocuments", &state::emptyText};
inline constexpr state::Cell<std::shared_ptr<state::TextController>> searchFieldInputControllerMaritimeDocuments{"searchFieldInputControllerMaritimeDocuments", &state::newController};
inline constexpr state::Cell<state::OptionalDate> pickedDateFilterModalMaritimeDocuments{"pickedDateFilterModalMaritimeDocuments", &state::noDate};
inline constexpr state::Cell<QString> documentStateFilterModalMaritimeDocuments{"documentStateFilterModalMaritimeDocuments", &state::emptyText};
inline constexpr state::Cell<QString> myDocumentsFilterModalMaritimeDocuments{"myDocumentsFilterModalMaritimeDocuments", &state::emptyText};
inline constexpr state::Cell<QString> thirdPartyDocumentsFilterModalMaritimeDocuments{"thirdPartyDocumentsFilterModalMaritimeDocuments", &state::emptyText};

}  // namespace tw::cells
