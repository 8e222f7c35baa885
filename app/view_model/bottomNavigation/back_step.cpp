#include "view_model/bottomNavigation/back_step.h"

#include "state/global_cells.h"
#include "utils/console.h"
#include "view_model/bottomNavigation/bottom_nav_model_imp.h"

namespace tw {

void lowerLayerOnBack(state::Store& store, int layer) {
    console::printLine(QStringLiteral("Entrou"));
    // The pages of one road may each lower the layer once (the stored communications opened from
    // the no-internet page over a report): it never goes below 0.
    if (layer <= 0 || store.read(cells::appLayer) <= 0) return;
    BottomNavModelImp().decrementAppLayer(store);
    console::printLine(QStringLiteral("App layer : ") + QString::number(layer));
}

}  // namespace tw
