// The list of documents other users shared with the user (screen 9). Its stored numbers come
// from DocumentsImportImp::selectBdDocuments; accepting stores them as an import does.
#pragma once

#include "model/documents_import_object.h"
#include "view_model/synchronization/sync_list_imp.h"

#include <QStringList>

namespace tw {

class DocumentsSharedImp final : public SyncListImp<DocumentImportModel> {
public:
    DocumentsSharedImp();

    // The documents shared with the user that are not among the stored numbers.
    QCoro::Task<DocumentsImportObject> displayData(QPointer<QObject> context, QStringList docNums);

    // The screen's load: the stored numbers, then the list call. Never throws.
    QCoro::Task<ListLoad<DocumentsImportObject>> load(QPointer<QObject> context);
    // After the first answer with rows: all and shown rows, the hub's count and the types.
    void fillSharedLists(state::Store& ref, const DocumentsImportObject& answer);

    void setFilterDateOfIssue(state::Store& ref, state::OptionalDate date);
    void setFilterDateOfShare(state::Store& ref, state::OptionalDate date);
    void incrementNumberOfDocumentsShared(state::Store& ref) { incrementCounter(ref); }
    void resetNumberOfDocumentsShared(state::Store& ref) { resetCounter(ref); }
    void clearSharedLists(state::Store& ref) { clearLists(ref); }
};

}  // namespace tw
