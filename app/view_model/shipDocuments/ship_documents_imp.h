// The ships of the Ships tab: one row per plate among the user's ship documents. Stateless: make
// one per call.
#pragma once

#include "view_model/documentLists/document_list_imp.h"

namespace tw::documents {

class ShipDocumentsImp final {
public:
    // Reads the ships, writes them to listShipDocuments and tempListShipDocuments and gives them.
    // Throws when the database fails; the cells then keep theirs. Writes nothing once ref is gone.
    QCoro::Task<Documents> getShipDocumentsBD(state::Store& ref);
    void setList(state::Store& ref, Documents ships);
    void setTempList(state::Store& ref, Documents ships);
    // The plate whose documents the ship's document list loads; the stored value, empty for a
    // ship without a plate.
    void saveShipPlate(state::Store& ref, const QString& plate);
};

}  // namespace tw::documents
