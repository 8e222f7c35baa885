// The documents of the ship chosen in the ships list (screen 6).
#pragma once

#include "view_model/documentLists/document_removal.h"

namespace tw::documents {

class ShipDocumentsDetailsImp final : public DocumentRemoval {
public:
    ShipDocumentsDetailsImp() : DocumentRemoval(6) {}
    QCoro::Task<Documents> getShipDocumentsDetailsBD(state::Store& ref) { return loadDocuments(ref); }
    // Writes the record to chosenShipDoc, then to genericRefObject.
    void saveShipDoc(state::Store& ref, std::shared_ptr<GeneralDocumentsObject> document);
    // Deletes the documents one transaction each; true once the ship has no document left.
    QCoro::Task<bool> removeDocumentsFromBD(state::Store& ref, Documents documents);
};

}  // namespace tw::documents
