#include "model/captured_deep_sea_species_model.h"

namespace tw {

json::Object CapturedDeepSeaSpeciesModel::toJson() const {
    return {
        {QStringLiteral("deepSeaSpeciesName"), deepSeaSpeciesName}, {QStringLiteral("captureZone"), captureZone},
        {QStringLiteral("onBoardQuantity"), onBoardQuantity},       {QStringLiteral("unloadQuantity"), unloadQuantity},
        {QStringLiteral("reportedCaptureId"), reportedCaptureId},   {QStringLiteral("idUserEntity"), idUserEntity}};
}

}  // namespace tw
