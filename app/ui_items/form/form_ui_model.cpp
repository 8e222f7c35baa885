#include "ui_items/form/form_ui_model.h"

#include "utils/console.h"

namespace tw {

void FormUiImp::setPasswordVisibility(state::Store& store, const state::Cell<bool>& cell) {
    store.toggle(cell);
    console::printLine(QStringLiteral("Valor do showPasswordExample: ") +
                       (store.read(cell) ? QStringLiteral("true") : QStringLiteral("false")));
}

}  // namespace tw
