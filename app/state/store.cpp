#include "state/store.h"

namespace tw::state {

Store* Store::of(const QObject* context) {
    for (const QObject* o = context; o; o = o->parent())
        if (auto* store = o->findChild<Store*>(QString(), Qt::FindDirectChildrenOnly)) return store;
    return nullptr;
}

}  // namespace tw::state
