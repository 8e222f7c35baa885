#include "ui_items/lists/list_rules.h"

namespace tw::kit {

state::TextList matchingTypes(const state::TextList& all, const QString& query) {
    auto matches = state::newList<QString>();
    const QString wanted = query.toLower();
    for (const auto& type : *all)
        if (type.toLower().contains(wanted)) matches->push_back(type);
    return matches;
}

}  // namespace tw::kit
