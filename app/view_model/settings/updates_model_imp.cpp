#include "view_model/settings/updates_model.h"

#include "state/settings_cells.h"
#include "state/store.h"
#include "utils/console.h"

namespace tw::settings {

QCoro::Task<> UpdatesModelImp::setSwitchWifi(state::Store& ref, bool value) {
    ref.set(cells::switchWifi, value);
    console::printLine(QStringLiteral("code: ") + (value ? QStringLiteral("true") : QStringLiteral("false")));
    co_return;
}

}  // namespace tw::settings
