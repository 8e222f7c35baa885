// The list of documents to import (screen 7), and the import's reads and writes of the local
// store and the backend that the sync pass, the synchronisation bar and the other lists share.
#pragma once

#include "model/documents_details_object.h"
#include "model/documents_import_object.h"
#include "utils/db_helper.h"
#include "utils/login_details.h"
#include "view_model/synchronization/sync_list_imp.h"

#include <QByteArray>
#include <QStringList>

namespace tw {

class DocumentsImportImp final : public SyncListImp<DocumentImportModel> {
public:
    DocumentsImportImp();

    // "docNum" of the signed-in user's stored documents, as rows in the table's order.
    QCoro::Task<Rows> selectBdDocuments();
    // The rows' "docNum" values, in row order.
    static QStringList docNumsOf(const Rows& rows);
    // The documents the backend offers for import, given the stored numbers.
    QCoro::Task<DocumentsImportObject> displayData(QPointer<QObject> context, QStringList docNums);
    // The full metadata of the documents asked for.
    QCoro::Task<DocumentsDetailsObject> getListDocsMetadata(QPointer<QObject> context, QStringList docNums);
    // One document's PDF; runs in a background worker (no context, no cell, no database).
    QCoro::Task<QByteArray> importPdf(QString docIdDownload, LoginDetails loginDetails);

    // Inserts added to a batch of the caller's, to be committed with other writes.
    static void queueListDocsMetaData(Batch& batch, const QList<DocumentDetailsModel>& documents);
    static void queueDocsTitulares(Batch& batch, const QList<DocTitulares>& holders);
    static void queueDocsPartilhas(Batch& batch, const QList<DocPartilhas>& shares);

    // The screen's load: the stored numbers, then the list call. Never throws.
    QCoro::Task<ListLoad<DocumentsImportObject>> load(QPointer<QObject> context);
    // The same load with another list call that is given the stored numbers.
    using OfferedCall = QCoro::Task<DocumentsImportObject> (*)(QPointer<QObject> context, QStringList localDocNums);
    static QCoro::Task<ListLoad<DocumentsImportObject>> loadOffered(QPointer<QObject> context, OfferedCall ask);
    // After the first answer with rows: all and shown rows, the hub's count (the backend's
    // total) and the distinct types.
    void fillImportLists(state::Store& ref, const DocumentsImportObject& answer);

    void setFilterDate(state::Store& ref, state::OptionalDate date);
    void incrementNumberOfDocumentsImported(state::Store& ref) { incrementCounter(ref); }
    void resetNumberOfDocumentsImported(state::Store& ref) { resetCounter(ref); }
    void clearImportLists(state::Store& ref) { clearLists(ref); }
};

}  // namespace tw
