#include "view_model/settings/expired_files_deletion_model.h"

#include "state/global_cells.h"
#include "state/settings_cells.h"
#include "state/store.h"
#include "utils/console.h"
#include "utils/preferences.h"

#include <algorithm>
#include <cmath>

namespace tw::settings {

namespace {
// Real numbers print with their decimal part, as "3.0".
QString realText(double value) {
    return std::trunc(value) == value ? QString::number(value, 'f', 1) : QString::number(value);
}
}  // namespace

int storedExpiredFilesPeriod() {
    return std::clamp(preferences::getExpiredFilesTime(), kFewestExpiredFilesMonths, kMostExpiredFilesMonths);
}

void ExpiredFilesDeletionMethodImp::setSliderValue(state::Store& ref, double value) {
    ref.set(cells::sliderValue, value);
    ref.toggle(cells::refreshFlagExpiredFilesDeletion);
    console::printLine(QStringLiteral("Valor do slider: ") + realText(ref.read(cells::sliderValue)));
}

void ExpiredFilesDeletionMethodImp::setSliderTempValue(state::Store& ref, double value) {
    ref.set(cells::sliderTempValue, value);
    ref.toggle(cells::refreshFlagExpiredFilesDeletion);
    console::printLine(QStringLiteral("Valor do slider: ") + realText(ref.read(cells::sliderTempValue)));
}

}  // namespace tw::settings
