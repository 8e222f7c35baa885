#include "UI/shipDocuments/ship_documents.h"

#include "UI/maritimeDocuments/document_list_screen.h"
#include "UI/root/screen_registry.h"
#include "l10n/documents_texts.h"
#include "state/all_cells.h"
#include "toolkit/navigator.h"
#include "ui_items/bars/search_rules.h"
#include "ui_items/look.h"
#include "view_model/bottomNavigation/bottom_nav_model_imp.h"
#include "view_model/shipDocuments/ship_documents_imp.h"

namespace tw::documents {

ShipDocuments::ShipDocuments(state::Store& store, QWidget* parent)
    : SubjectListScreen(store,
                        {.bar = {.barNumber = 1, .onSearch = [this](const QString& text) { searchElement(text); }},
                         .full = &cells::listShipDocuments,
                         .shown = &cells::tempListShipDocuments,
                         .refreshFlag = &cells::refreshFlagShipDocuments,
                         .noSubjects = l10n::documents::kNoShips,
                         .loadFailedLine = "Error loading the ships list"},
                        parent) {
    start();
}

QCoro::Task<> ShipDocuments::fetch(state::Store& store) { co_await ShipDocumentsImp().getShipDocumentsBD(store); }

l10n::TextPair ShipDocuments::heading() const { return l10n::documents::kShips; }

kit::DocumentItemFields ShipDocuments::rowOf(const GeneralDocumentsObject& ship, int position) {
    kit::DocumentItemFields fields;
    fields.rowNumber = 5;
    fields.layout = 6;
    fields.secondText =
        ship.docMatriculaNavio.isEmpty() ? kit::text(l10n::documents::kNoPlate) : ship.docMatriculaNavio;
    fields.firstText = ship.docActividadeNavio + QStringLiteral(" | ") + ship.docTipoNavio;
    fields.onTap = [this, position] { openShip(position); };
    return fields;
}

void ShipDocuments::searchElement(const QString& text) {
    ShipDocumentsImp().setTempList(store_, kit::searchShips(store_.read(cells::listShipDocuments), text));
}

void ShipDocuments::openShip(int position) {
    const auto ship = tappedSubject(position);
    if (!ship) return;
    BottomNavModelImp nav;
    nav.incrementAppLayer(store_);
    nav.incrementappLayerShipDocuments(store_);
    ShipDocumentsImp().saveShipPlate(store_, ship->docMatriculaNavio);
    ui::Navigator::of(this)->push(new DocumentListScreen(kit::ShipDocumentsList, store_));
}

namespace {
const screens::Attachment attachShipDocuments{screens::kShipDocuments,
                                              [](state::Store& store) -> QWidget* { return new ShipDocuments(store); }};
}  // namespace

}  // namespace tw::documents
