#include "view_model/synchronization/synchronization_view_model.h"

#include "state/global_cells.h"
#include "state/synchronization_cells.h"
#include "utils/console.h"

#include <algorithm>

namespace tw {

void SynchronizationViewModelImp::setNumberOfDocumentsToImport(state::Store& ref, int count) {
    ref.set(cells::numberOfDocumentsImportedSync, std::max(count, 0));
}
void SynchronizationViewModelImp::setNumberOfDocumentsToUpdate(state::Store& ref, int count) {
    ref.set(cells::numberOfDocumentsUpdateSync, std::max(count, 0));
}
void SynchronizationViewModelImp::setNumberOfDocumentsShared(state::Store& ref, int count) {
    ref.set(cells::numberOfDocumentsSharedSync, std::max(count, 0));
}
void SynchronizationViewModelImp::setNumberOfDocumentsInvalid(state::Store& ref, int count) {
    ref.set(cells::numberOfDocumentsInvalidSync, std::max(count, 0));
}
void SynchronizationViewModelImp::setFormattedDate(state::Store& ref, const QString& date) {
    ref.set(cells::formattedDate, date);
}
void SynchronizationViewModelImp::setFormattedTime(state::Store& ref, const QString& time) {
    ref.set(cells::formattedTime, time);
}
void SynchronizationViewModelImp::setHamburgerRoute(state::Store& ref, const QString& route) {
    ref.set(cells::hamburgerRoute, route);
}

void BottomNavSynchronizationModelImp::modifyAbsorbing(state::Store& ref) {
    ref.toggle(cells::isAbsorbingSync);
    console::printLine(QStringLiteral("isAbsorbing (sync): ") +
                       (ref.read(cells::isAbsorbingSync) ? QStringLiteral("true") : QStringLiteral("false")));
}

}  // namespace tw
