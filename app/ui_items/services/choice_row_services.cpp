#include "ui_items/services/choice_row_services.h"

namespace tw::kit {

ChoiceRowServices& choiceRowServices() {
    static ChoiceRowServices services;
    return services;
}

}  // namespace tw::kit
