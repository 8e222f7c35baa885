#include "ui_items/services/list_view_models.h"

namespace tw::kit {

ListViewModels& listViewModels() {
    static ListViewModels models;
    return models;
}

}  // namespace tw::kit
