// The two levels of the Others tab: the holders of the documents kept for others, one row per
// NIF, and the documents of the holder chosen among them (screen 4). The three-state value
// (incrementFilterValue, setFilterValue) is one for both levels.
#pragma once

#include "view_model/documentLists/document_removal.h"

namespace tw::documents {

class OtherDocumentsImp final : public DocumentRemoval {
public:
    OtherDocumentsImp() : DocumentRemoval(4) {}

    // Reads the holders, writes them to listOtherDocuments and tempListOtherDocuments and gives
    // them. Throws when the database fails; the cells then keep theirs. Writes nothing once ref
    // is gone.
    QCoro::Task<Documents> getOtherDocumentsBD(state::Store& ref);
    // setList and setTempList write the holder's documents, as the kit's rows expect of screen 4.
    void setHolderList(state::Store& ref, Documents holders);
    void setHolderTempList(state::Store& ref, Documents holders);
    void setHolderNif(state::Store& ref, const QString& nif);
    void setHolderType(state::Store& ref, const QString& type);

    QCoro::Task<Documents> getHolderDocumentsBD(state::Store& ref) { return loadDocuments(ref); }
    // Deletes the documents one transaction each; true once the holder has no document left,
    // who then also leaves every crew of the user.
    QCoro::Task<bool> removeDocumentsFromBD(Documents documents);
    void setListDetails(state::Store& ref, Documents rows) { setList(ref, std::move(rows)); }
    void setTempListDetails(state::Store& ref, Documents rows) { setTempList(ref, std::move(rows)); }
};

}  // namespace tw::documents
