#include "view_model/help/help_model.h"

#include "state/settings_cells.h"
#include "state/store.h"

namespace tw::help {

void HelpModelImp::setBoolHelpExpandedTileIcons(state::Store& handle, bool value) {
    handle.set(cells::boolHelpExpandedTileIcons, value);
}

void HelpModelImp::setBoolHelpExpandedTileColors(state::Store& handle, bool value) {
    handle.set(cells::boolHelpExpandedTileColors, value);
}

}  // namespace tw::help
