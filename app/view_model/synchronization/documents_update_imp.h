// The list of documents to update (screen 8): the stored documents of which the backend holds a
// newer version, their marking, and the writes of newer metadata.
#pragma once

#include "model/documents_details_object.h"
#include "model/documents_info_compact_object.h"
#include "utils/db_helper.h"
#include "view_model/synchronization/sync_list_imp.h"

namespace tw {

class DocumentsUpdateImp final : public SyncListImp<DocumentDetailsModel> {
public:
    DocumentsUpdateImp();

    // "docNum" and "docDataUltimaAtual" of the signed-in user's stored documents.
    QCoro::Task<Rows> selectBdDocuments();
    static QList<DocumentsInfoCompactObject> compactOf(const Rows& rows);
    // Which of the given documents have a newer version on the backend.
    QCoro::Task<DocumentsDetailsObject> displayData(QPointer<QObject> context,
                                                    QList<DocumentsInfoCompactObject> documents);
    // Marks the signed-in user's rows of these documents with docUpdateState 2.
    QCoro::Task<> updateDocUpdateState(QList<std::shared_ptr<DocumentDetailsModel>> documents);

    // Writes added to a batch of the caller's. One document's newer version over the signed-in
    // user's row of it, and its holders and shares replaced as a set. The holders and shares are
    // inserted whether the row exists or not: callers replace only a row they have read
    // (sync::replaceWithNewerVersion). The only inserts are the holders', then the shares': the
    // journal tells the committed rows by the ids they got.
    static void queueReplaceDocument(Batch& batch, const DocumentDetailsModel& row, const QList<DocTitulares>& holders,
                                     const QList<DocPartilhas>& shares);

    // The screen's load: the stored pairs, then the list call (none without stored documents).
    QCoro::Task<ListLoad<DocumentsDetailsObject>> load(QPointer<QObject> context);
    // After the first answer with rows: all and shown rows, the hub's count and the types.
    void fillUpdateLists(state::Store& ref, const DocumentsDetailsObject& answer);
    // Then the marking and the reload of the browsing lists, each waited; never throws.
    QCoro::Task<> markAndReload(state::Store& ref, QList<std::shared_ptr<DocumentDetailsModel>> documents);

    void setFilterDateOfIssue(state::Store& ref, state::OptionalDate date);
    void setFilterDateOfUpdate(state::Store& ref, state::OptionalDate date);
    void incrementNumberOfDocumentsUpdated(state::Store& ref) { incrementCounter(ref); }
    void resetNumberOfDocumentsUpdated(state::Store& ref);
    void clearUpdateLists(state::Store& ref) { clearLists(ref); }
};

}  // namespace tw
