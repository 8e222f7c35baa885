#include "view_model/shipDocumentsDetails/ship_documents_details_imp.h"

#include "ui_items/services/list_view_models.h"

namespace tw::documents {

void ShipDocumentsDetailsImp::saveShipDoc(state::Store& ref, std::shared_ptr<GeneralDocumentsObject> document) {
    ref.set(cells::chosenShipDoc, document);
    ref.set(cells::genericRefObject, std::move(document));
}

QCoro::Task<bool> ShipDocumentsDetailsImp::removeDocumentsFromBD(state::Store& ref, Documents documents) {
    co_return co_await removeEach(ref.read(cells::chosenShipPlate), std::move(documents));
}

namespace {
const bool registered = [] {
    kit::listViewModels().shipDocuments = [] { return std::make_unique<ShipDocumentsDetailsImp>(); };
    return true;
}();
}  // namespace

}  // namespace tw::documents
