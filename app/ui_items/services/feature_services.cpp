#include "ui_items/services/feature_services.h"

namespace tw::kit {

FeatureServices& featureServices() {
    static FeatureServices services;
    return services;
}

}  // namespace tw::kit
