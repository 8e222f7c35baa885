#include "view_model/confirmPin/confirm_pin_model.h"

#include "state/registration_cells.h"
#include "state/store.h"
#include "utils/console.h"

#include <map>

namespace tw::confirm_pin {

namespace {
std::map<int, ConfirmedAction>& actions() {
    static std::map<int, ConfirmedAction> registry;
    return registry;
}
}  // namespace

void ConfirmPinImp::setIndex(state::Store& ref, int index) {
    ref.set(cells::confirmPinScreenIndex, index);
    console::printLine(QStringLiteral("indexConfirmPin: ") + QString::number(index));
}

void setConfirmedAction(int index, ConfirmedAction action) { actions()[index] = std::move(action); }

ConfirmedAction confirmedAction(int index) {
    const auto found = actions().find(index);
    return found == actions().end() ? ConfirmedAction{} : found->second;
}

}  // namespace tw::confirm_pin
