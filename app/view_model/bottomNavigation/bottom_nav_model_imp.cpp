#include "view_model/bottomNavigation/bottom_nav_model_imp.h"

#include "state/global_cells.h"
#include "utils/console.h"

namespace tw {

namespace {
// Writes the layer and prints the console line of that layer with its new value.
void setLayer(state::Store& ref, const state::Cell<int>& cell, int value, const char* label) {
    ref.set(cell, value);
    console::printLine(QString::fromLatin1(label) + QString::number(value));
}

void toggleAndPrint(state::Store& ref, const state::Cell<bool>& cell, const char* label) {
    ref.toggle(cell);
    console::printLine(QString::fromLatin1(label) +
                       (ref.read(cell) ? QStringLiteral("true") : QStringLiteral("false")));
}

void step(state::Store& ref, const state::Cell<int>& cell, int by, const char* label) {
    setLayer(ref, cell, ref.read(cell) + by, label);
}

constexpr char kAppLayer[] = "App layer : ";
constexpr char kShip[] = "App layer ShipDocuments: ";
constexpr char kCrew[] = "App layer CrewDocuments: ";
constexpr char kMaritime[] = "App layer MaritimeDocuments: ";
constexpr char kOther[] = "App layer OtherDocuments: ";
constexpr char kOngoing[] = "App layer OngoingOrderDocuments: ";
}  // namespace

void BottomNavModelImp::setTitle(state::Store& ref, const QString& title) { ref.set(cells::navbarTitle, title); }
void BottomNavModelImp::setOldTitle(state::Store& ref, const QString& title) { ref.set(cells::oldNavbarTitle, title); }
void BottomNavModelImp::setAppLayer(state::Store& ref, int layer) { setLayer(ref, cells::appLayer, layer, kAppLayer); }
void BottomNavModelImp::incrementAppLayer(state::Store& ref) { step(ref, cells::appLayer, 1, kAppLayer); }
void BottomNavModelImp::decrementAppLayer(state::Store& ref) { step(ref, cells::appLayer, -1, kAppLayer); }
void BottomNavModelImp::incrementappLayerShipDocuments(state::Store& ref) {
    step(ref, cells::appLayerShipDocuments, 1, kShip);
}
void BottomNavModelImp::decrementappLayerShipDocuments(state::Store& ref) {
    step(ref, cells::appLayerShipDocuments, -1, kShip);
}
void BottomNavModelImp::incrementappLayerCrewDocuments(state::Store& ref) {
    step(ref, cells::appLayerCrewDocuments, 1, kCrew);
}
void BottomNavModelImp::decrementappLayerCrewDocuments(state::Store& ref) {
    step(ref, cells::appLayerCrewDocuments, -1, kCrew);
}
void BottomNavModelImp::incrementappLayerMaritimeDocuments(state::Store& ref) {
    step(ref, cells::appLayerMaritimeDocuments, 1, kMaritime);
}
void BottomNavModelImp::decrementappLayerMaritimeDocuments(state::Store& ref) {
    step(ref, cells::appLayerMaritimeDocuments, -1, kMaritime);
}
void BottomNavModelImp::incrementappLayerOtherDocuments(state::Store& ref) {
    step(ref, cells::appLayerOtherDocuments, 1, kOther);
}
void BottomNavModelImp::decrementappLayerOtherDocuments(state::Store& ref) {
    step(ref, cells::appLayerOtherDocuments, -1, kOther);
}
void BottomNavModelImp::incrementappLayerOngoingOrderDocuments(state::Store& ref) {
    step(ref, cells::appLayerOngoingOrderDocuments, 1, kOngoing);
}
void BottomNavModelImp::decrementappLayerOngoingOrderDocuments(state::Store& ref) {
    step(ref, cells::appLayerOngoingOrderDocuments, -1, kOngoing);
}
void BottomNavModelImp::modifyBottNavHidden(state::Store& ref) {
    toggleAndPrint(ref, cells::isBottNavHidden, "isBottNavHidden: ");
}
void BottomNavModelImp::modifySecondBottNavHidden(state::Store& ref) {
    toggleAndPrint(ref, cells::isSecondBottNavHidden, "isSecondBottNavHidden: ");
}

}  // namespace tw
