// The documents of the crew member chosen in a crew (screen 2).
#pragma once

#include "view_model/documentLists/document_removal.h"

namespace tw::documents {

class CrewDocumentsDetailsDetailsImp final : public DocumentRemoval {
public:
    CrewDocumentsDetailsDetailsImp() : DocumentRemoval(2) {}
    QCoro::Task<Documents> getCrewmatesDocumentsBD(state::Store& ref) { return loadDocuments(ref); }
    // Deletes the documents one transaction each; true once the holder has no document left,
    // who then also leaves every crew of the user.
    QCoro::Task<bool> removeDocumentsFromBD(Documents documents);
};

}  // namespace tw::documents
