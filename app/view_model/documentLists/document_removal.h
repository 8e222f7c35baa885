// The removal of stored documents, as the four document lists do it.
#pragma once

#include "view_model/documentLists/document_list_imp.h"

namespace tw::documents {

class DocumentRemoval : public DocumentListImp {
public:
    using DocumentListImp::DocumentListImp;

protected:
    // Own documents: every document's rows of the three tables in one transaction.
    QCoro::Task<> removeAll(Documents documents);
    // Ship, holder and crew member: one transaction per document, then the list's query for
    // what is left (the ship's plate, else the document's holder); true at the first subject
    // without documents. A holder left without documents also leaves the user's crews.
    QCoro::Task<bool> removeEach(QString plate, Documents documents);
};

}  // namespace tw::documents
