// Ongoing requests (screen 5), their filter sheet with its three pickers, and one request's details.
// One constant per cell; the names, types and initial values are fixed.
#pragma once

#include "state/initial_values.h"

namespace tw::cells {

inline constexpr state::Cell<state::RowList<GeneralOrderObject>> listOngoingOrderInquiry{"listOngoingOrderInquiry", &state::newList<std::shared_ptr<GeneralOrderObject>>};
inline constexpr state::Cell<state::RowList<GeneralOrderObject>> tempListOngoingOrderInquiry{"tempListOngoingOrderInquiry", &state::newList<std::shared_ptr<GeneralOrderObject>>};
inline constexpr state::Cell<bool> refreshFlagOngoingOrderInquiry{"refreshFlagOngoingOrderInquiry", &state::constant<false>};
inline constexpr state::Cell<bool> refreshFlagOngoingOrderInquiryDetails{"refreshFlagOngoingOrderInquiryDetails", &state::constant<false>};
inline constexpr state::Cell<std::shared_ptr<GeneralOrderObject>> genericRefOrderObject{"genericRefOrderObject", &state::defaultGeneralOrderObject};
inline constexpr state::Cell<state::OptionalDate> pickedDateFilterModalOnGoingOrderInquiry{"pickedDateFilterModalOnGoingOrderInquiry", &state::noDate};
inline constexpr state::Cell<state::TextList> listStatesFilterOnGoingOrderInquiry{"listStatesFilterOnGoingOrderInquiry", &state::newList<QString>};
inline constexpr state::Cell<state::TextList> tempListStatesFilterOnGoingOrderInquiry{"tempListStatesFilterOnGoingOrderInquiry", &state::newList<QString>};
inline constexpr state::Cell<state::TextList> listItemsCheckedStatesFilterOnGoingOrderInquiry{"listItemsCheckedStatesFilterOnGoingOrderInquiry", &state::newList<QString>};
inline constexpr state::Cell<bool> refreshFlagStatesFilterOnGoingOrderInquiry{"refreshFlagStatesFilterOnGoingOrderInquiry", &state::constant<false>};
inline constexpr state::Cell<bool> buttonBoolStatesFilterOnGoingOrderInquiry{"buttonBoolStatesFilterOnGoingOrderInquiry", &state::constant<false>};
inline constexpr state::Cell<bool> searchBoolStatesFilterOnGoingOrderInquiry{"searchBoolStatesFilterOnGoingOrderInquiry", &state::constant<false>};
inline constexpr state::Cell<QString> selectedOrderState{"selectedOrderState", &state::emptyText};
inline constexpr state::Cell<state::TextList> listOrderTypesFilterOnGoingOrderInquiry{"listOrderTypesFilterOnGoingOrderInquiry", &state::newList<QString>};
inline constexpr state::Cell<state::TextList> tempListOrderTypesFilterOnGoingOrderInquiry{"tempListOrderTypesFilterOnGoingOrderInquiry", &state::newList<QString>};
inline constexpr state::Cell<state::TextList> listItemsCheckedOrderTypesFilterOnGoingOrderInquiry{"listItemsCheckedOrderTypesFilterOnGoingOrderInquiry", &state::newList<QString>};
inline constexpr state::Cell<bool> refreshFlagDocumentTypesFilterOnGoingOrderInquiry{"refreshFlagDocumentTypesFilterOnGoingOrderInquiry", &state::constant<false>};
inline constexpr state::Cell<bool> buttonBoolOrderTypesFilterOnGoingOrderInquiry{"buttonBoolOrderTypesFilterOnGoingOrderInquiry", &state::constant<false>};
inline constexpr state::Cell<bool> searchBoolOrderTypesFilterOnGoingOrderInquiry{"searchBoolOrderTypesFilterOnGoingOrderInquiry", &state::constant<false>};
inline constexpr state::Cell<QString> selectedOrderType{"selectedOrderType", &state::emptyText};
inline constexpr state::Cell<state::TextList> listOrderCategories{"listOrderCategories", &state::newList<QString>};
inline constexpr state::Cell<state::TextList> tempListOrderCategories{"tempListOrderCategories", &state::newList<QString>};
inline constexpr state::Cell<QString> selectedOrderCategory{"selectedOrderCategory", &state::emptyText};
inline constexpr state::Cell<int> refreshFlagCategoriesFilterOnGoingOrderInquiry{"refreshFlagCategoriesFilterOnGoingOrderInquiry", &state::constant<-1>};
inline constexpr state::Cell<bool> buttonBoolCategoriesFilterOnGoingOrderInquiry{"buttonBoolCategoriesFilterOnGoingOrderInquiry", &state::constant<false>};
inline constexpr state::Cell<bool> searchBoolCategoriesFilterOnGoingOrderInquiry{"searchBoolCategoriesFilterOnGoingOrderInquiry", &state::constant<false>};

}  // namespace tw::cells
