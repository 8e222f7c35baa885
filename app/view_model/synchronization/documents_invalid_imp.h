// The list of expired documents (screen 10): the signed-in user's stored documents whose
// validity has ended, their marking as invalid, their removal, and the deletion of those expired
// longer than the chosen period. Reads the local store only. A document whose end of validity is
// no date (absent, empty, NULL, written another way) has not ended and is never counted expired.
#pragma once

#include "model/general_documents_object.h"
#include "view_model/synchronization/sync_list_imp.h"

namespace tw {

class DocumentsInvalidImp final : public SyncListImp<GeneralDocumentsObject> {
public:
    DocumentsInvalidImp();

    // The signed-in user's expired documents joined with their holders; fills the list's cells
    // and the hub's count.
    QCoro::Task<state::RowList<GeneralDocumentsObject>> getInvalidDocumentsBD(state::Store& ref);
    // Marks the documents of the full list "INVALIDO" with docUpdateState 1.
    QCoro::Task<> updateDocUpdateAndValidationState(state::Store& ref);
    // After the first load with rows: the hub's count, the marking, then (once it succeeded) the
    // reload of the browsing lists. Never throws.
    QCoro::Task<> markAndReload(state::Store& ref);
    // Deletes, in one transaction, the signed-in user's documents whose validity ended more than
    // sliderValue months ago, with their holders and shares. The files stay.
    QCoro::Task<> deleteInvalidDocumentsThatExpired(state::Store& ref);
    // Deletes the ticked documents in one transaction, counting each in numberOfDocumentsInvalid.
    QCoro::Task<> deleteInvalidDocuments(state::Store& ref);

    void setFilterDateOfIssue(state::Store& ref, state::OptionalDate date);
    void setFilterDateOfExpiration(state::Store& ref, state::OptionalDate date);
    void resetNumberOfDocumentsInvalid(state::Store& ref);
    void clearInvalidLists(state::Store& ref) { clearLists(ref); }
};

}  // namespace tw
