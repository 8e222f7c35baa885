// The user's own seafarer documents (screen 3).
#pragma once

#include "view_model/documentLists/document_removal.h"

namespace tw::documents {

class MaritimeDocumentsImp final : public DocumentRemoval {
public:
    MaritimeDocumentsImp() : DocumentRemoval(3) {}
    QCoro::Task<Documents> getMaritimeDocumentsBD(state::Store& ref) { return loadDocuments(ref); }
    // Deletes the documents in one transaction.
    QCoro::Task<> removeDocumentsFromBD(Documents documents);
};

}  // namespace tw::documents
