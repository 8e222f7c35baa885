// The five tabs of the shell, in bar order.
#pragma once

#include "UI/bottomNavigation/shell_icons.h"
#include "UI/root/screen_registry.h"
#include "l10n/shell_texts.h"
#include "state/global_cells.h"
#include "view_model/bottomNavigation/bottom_nav_model_imp.h"

#include <array>

namespace tw {

struct TabSpec {
    ShellIcon icon;
    l10n::TextPair label;  // shown upper-cased
    const char* screen;
    l10n::TextPair title;  // set when the tab is selected
    const state::Cell<int>* layer;
    void (BottomNavModelImp::*lowerLayer)(state::Store&);  // each tab lowers its layer its own way
};

inline const std::array<TabSpec, 5> kTabs{{
    {ShellIcon::List, l10n::shell::requestsTab, screens::kOngoingOrderInquiry, l10n::shell::requestsTitle,
     &cells::appLayerOngoingOrderDocuments, &BottomNavModelImp::decrementappLayerOngoingOrderDocuments},
    {ShellIcon::Books, l10n::shell::othersTab, screens::kOtherDocuments, l10n::shell::othersTab,
     &cells::appLayerOtherDocuments, &BottomNavModelImp::decrementappLayerOtherDocuments},
    {ShellIcon::Person, l10n::shell::personalTab, screens::kMaritimeDocuments, l10n::shell::personalTab,
     &cells::appLayerMaritimeDocuments, &BottomNavModelImp::decrementappLayerMaritimeDocuments},
    {ShellIcon::People, l10n::shell::crewTab, screens::kCrewDocuments, l10n::shell::crewTab,
     &cells::appLayerCrewDocuments, &BottomNavModelImp::decrementappLayerCrewDocuments},
    {ShellIcon::Boat, l10n::shell::shipsTab, screens::kShipDocuments, l10n::shell::shipsTab,
     &cells::appLayerShipDocuments, &BottomNavModelImp::decrementappLayerShipDocuments},
}};

}  // namespace tw
