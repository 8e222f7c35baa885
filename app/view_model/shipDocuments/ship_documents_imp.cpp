#include "view_model/shipDocuments/ship_documents_imp.h"

#include "state/store_guard.h"

namespace tw::documents {

namespace {
// Documents without a plate are one ship, whether their plate is NULL or empty: the row shows
// "N/A" for both, and choosing it opens both (the ship's list matches either by the empty text).
constexpr QLatin1StringView kShips{
    "d.docClassifs LIKE '%NAVIO%' AND d.idUserEntity = ? GROUP BY IFNULL(d.docMatriculaNavio, '')"};
}  // namespace

QCoro::Task<Documents> ShipDocumentsImp::getShipDocumentsBD(state::Store& ref) {
    const state::StoreGuard alive(&ref);
    Documents ships = co_await queryGroupedDocuments("Fiz o getShipDocumentsBD ---------------", kShips, true);
    if (!alive) co_return ships;
    ref.set(cells::listShipDocuments, ships);
    ref.set(cells::tempListShipDocuments, ships);
    co_return ships;
}

void ShipDocumentsImp::setList(state::Store& ref, Documents ships) {
    ref.set(cells::listShipDocuments, std::move(ships));
}

void ShipDocumentsImp::setTempList(state::Store& ref, Documents ships) {
    ref.set(cells::tempListShipDocuments, std::move(ships));
}

void ShipDocumentsImp::saveShipPlate(state::Store& ref, const QString& plate) {
    ref.set(cells::chosenShipPlate, plate);
}

}  // namespace tw::documents
