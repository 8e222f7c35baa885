#include "view_model/bottomNavigation/back_step.h"

#include "utils/console.h"
#include "view_model/bottomNavigation/bottom_nav_model_imp.h"

namespace tw {

void lowerLayerOnBack(state::Store& store, int layer) {
    console::printLine(QStringLiteral("Entrou"));
    if (layer <= 0) return;
    BottomNavModelImp().decrementAppLayer(store);
    console::printLine(QStringLiteral("App layer : ") + QString::number(layer));
}

}  // namespace tw
