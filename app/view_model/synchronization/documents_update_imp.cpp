#include "view_model/synchronization/documents_update_imp.h"

#include "data_ref/documents_update_ref.h"
#include "utils/app_error.h"
#include "view_model/documentLists/document_list_imp.h"
#include "view_model/synchronization/documents_import_imp.h"
#include "view_model/synchronization/import_pipeline.h"
#include "view_model/synchronization/synchronization_view_model.h"

namespace tw {

namespace {

const QString kByDocumentAndUser = QStringLiteral("docIdDownload = ? AND idUserEntity = ?");

}  // namespace

DocumentsUpdateImp::DocumentsUpdateImp()
    : SyncListImp({8, &cells::searchFieldInputDocumentsToUpdate, &cells::searchFieldInputControllerDocumentsToUpdate,
                   &cells::numberOfDocumentsUpdated}) {}

QCoro::Task<Rows> DocumentsUpdateImp::selectBdDocuments() { return fetchBdDocumentsUpdate(); }

QList<DocumentsInfoCompactObject> DocumentsUpdateImp::compactOf(const Rows& rows) {
    QList<DocumentsInfoCompactObject> compact;
    for (const QVariantMap& row : rows)
        compact.append({row.value(QStringLiteral("docNum")).toString(),
                        row.value(QStringLiteral("docDataUltimaAtual")).toString()});
    return compact;
}

QCoro::Task<DocumentsDetailsObject> DocumentsUpdateImp::displayData(QPointer<QObject> context,
                                                                    QList<DocumentsInfoCompactObject> documents) {
    return getDocumentsUpdateData(context, std::move(documents));
}

QCoro::Task<> DocumentsUpdateImp::updateDocUpdateState(QList<std::shared_ptr<DocumentDetailsModel>> documents) {
    auto db = co_await DbHelper().db();
    const QString user = co_await documents::signedInUser();
    QStringList ids;
    QStringList marks;
    QVariantList arguments;
    for (const auto& document : documents) {
        ids << QString::number(document->docIdDownload);
        marks << QStringLiteral("?");
        arguments << document->docIdDownload;
    }
    console::printLine(QStringLiteral("DocIdDownload list: ") + ids.join(u','));
    if (documents.isEmpty()) co_return;
    arguments << user;
    const QString sql = QStringLiteral("UPDATE tb_documentDetails SET docUpdateState = 2 WHERE docIdDownload IN (") +
                        marks.join(u',') + QStringLiteral(") AND idUserEntity = ?");
    auto marking = db->execute(sql, arguments);
    co_await std::move(marking);
}

void DocumentsUpdateImp::queueReplaceDocument(Batch& batch, const DocumentDetailsModel& row,
                                              const QList<DocTitulares>& holders, const QList<DocPartilhas>& shares) {
    const QVariantList keys{row.docIdDownload, row.idUserEntity};
    batch.update(QStringLiteral("tb_documentDetails"), row.toJson(), kByDocumentAndUser, keys);
    // A document left without holders or shares loses its earlier ones too.
    batch.remove(QStringLiteral("tb_docTitulares"), kByDocumentAndUser, keys);
    DocumentsImportImp::queueDocsTitulares(batch, holders);
    batch.remove(QStringLiteral("tb_docPartilhas"), kByDocumentAndUser, keys);
    DocumentsImportImp::queueDocsPartilhas(batch, shares);
}

QCoro::Task<ListLoad<DocumentsDetailsObject>> DocumentsUpdateImp::load(QPointer<QObject> context) {
    ListLoad<DocumentsDetailsObject> result;
    try {
        const Rows rows = co_await fetchBdDocumentsUpdate();
        if (rows.isEmpty()) result.answer = DocumentsDetailsObject();
        else result.answer = co_await getDocumentsUpdateData(context, compactOf(rows));
    } catch (...) {
        result.noInternet = noteLoadFailure(std::current_exception());
    }
    co_return result;
}

void DocumentsUpdateImp::fillUpdateLists(state::Store& ref, const DocumentsDetailsObject& answer) {
    fillLists(ref, answer, &SynchronizationViewModelImp::setNumberOfDocumentsToUpdate);
}

QCoro::Task<> DocumentsUpdateImp::markAndReload(state::Store& ref,
                                                QList<std::shared_ptr<DocumentDetailsModel>> documents) {
    try {
        co_await DocumentsUpdateImp().updateDocUpdateState(std::move(documents));
    } catch (...) {
        // The rows stay unmarked; the lists are reloaded all the same.
    }
    co_await sync::callAndRefreshDataUI(ref);
}

void DocumentsUpdateImp::setFilterDateOfIssue(state::Store& ref, state::OptionalDate date) {
    ref.set(cells::pickedDateOfIssueFilterModalDocumentsToUpdate, date);
}

void DocumentsUpdateImp::setFilterDateOfUpdate(state::Store& ref, state::OptionalDate date) {
    ref.set(cells::pickedDateOfUpdateFilterModalDocumentsToUpdate, date);
}

void DocumentsUpdateImp::resetNumberOfDocumentsUpdated(state::Store& ref) {
    resetCounter(ref);
    console::printLine(QStringLiteral("numberOfDocumentsUpdated: ") +
                       QString::number(ref.read(cells::numberOfDocumentsUpdated)));
}

namespace {
const bool registered = [] {
    kit::listViewModels().documentsToUpdate = [] { return std::make_unique<DocumentsUpdateImp>(); };
    return true;
}();
}  // namespace

}  // namespace tw
