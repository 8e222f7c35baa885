// The documents of the holder chosen in the Others tab (screen 4); the holders themselves are a
// subject list (subject_list_imp.h). The three-state value (incrementFilterValue,
// setFilterValue) is one for both levels.
#pragma once

#include "view_model/documentLists/document_removal.h"

namespace tw::documents {

class OtherDocumentsImp final : public DocumentRemoval {
public:
    OtherDocumentsImp() : DocumentRemoval(4) {}

    QCoro::Task<Documents> getHolderDocumentsBD(state::Store& ref) { return loadDocuments(ref); }
    // Deletes the documents one transaction each; true once the holder has no document left,
    // who then also leaves every crew of the user.
    QCoro::Task<bool> removeDocumentsFromBD(Documents documents);
    void setListDetails(state::Store& ref, Documents rows) { setList(ref, std::move(rows)); }
    void setTempListDetails(state::Store& ref, Documents rows) { setTempList(ref, std::move(rows)); }
};

}  // namespace tw::documents
