#include "view_model/synchronization/documents_update_imp.h"

#include "data_ref/documents_update_ref.h"
#include "utils/app_error.h"
#include "view_model/documentLists/document_list_imp.h"
#include "view_model/synchronization/import_pipeline.h"
#include "view_model/synchronization/synchronization_view_model.h"

#include <QSet>

namespace tw {

namespace {

const QString kByDocumentAndUser = QStringLiteral("docIdDownload = ? AND idUserEntity = ?");

// Rows of one table replaced as a set for each document the rows name: the user's earlier rows
// of that document go, the given rows come.
template <typename Row>
void queueReplaceRows(Batch& batch, const QString& table, const QList<Row>& rows) {
    QSet<qint64> cleared;
    for (const Row& row : rows) {
        if (cleared.contains(row.docIdDownload)) continue;
        cleared.insert(row.docIdDownload);
        batch.remove(table, kByDocumentAndUser, {row.docIdDownload, row.idUserEntity});
    }
    for (const Row& row : rows) batch.insert(table, row.toJson());
}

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

void DocumentsUpdateImp::queueUpdateListDocsMetaData(Batch& batch, const QList<DocumentDetailsModel>& documents) {
    for (const auto& document : documents)
        batch.update(QStringLiteral("tb_documentDetails"), document.toJson(), kByDocumentAndUser,
                     {document.docIdDownload, document.idUserEntity});
}

void DocumentsUpdateImp::queueUpdateDocsTitulares(Batch& batch, const QList<DocTitulares>& holders) {
    queueReplaceRows(batch, QStringLiteral("tb_docTitulares"), holders);
}

void DocumentsUpdateImp::queueUpdateDocsPartilhas(Batch& batch, const QList<DocPartilhas>& shares) {
    queueReplaceRows(batch, QStringLiteral("tb_docPartilhas"), shares);
}

void DocumentsUpdateImp::queueReplaceDocument(Batch& batch, const DocumentDetailsModel& row,
                                              const QList<DocTitulares>& holders, const QList<DocPartilhas>& shares) {
    queueUpdateListDocsMetaData(batch, {row});
    // A document left without holders or shares loses its earlier ones too.
    const QVariantList keys{row.docIdDownload, row.idUserEntity};
    batch.remove(QStringLiteral("tb_docTitulares"), kByDocumentAndUser, keys);
    for (const auto& holder : holders) batch.insert(QStringLiteral("tb_docTitulares"), holder.toJson());
    batch.remove(QStringLiteral("tb_docPartilhas"), kByDocumentAndUser, keys);
    for (const auto& share : shares) batch.insert(QStringLiteral("tb_docPartilhas"), share.toJson());
}

QCoro::Task<> DocumentsUpdateImp::updateListDocsMetaData(QList<DocumentDetailsModel> documents) {
    Batch batch;
    queueUpdateListDocsMetaData(batch, documents);
    auto committing = commitNamed("updateListDocsMetaData", std::move(batch));
    co_await committing;
}

QCoro::Task<> DocumentsUpdateImp::updateDocsTitulares(QList<DocTitulares> holders) {
    Batch batch;
    queueUpdateDocsTitulares(batch, holders);
    auto committing = commitNamed("updateDocsTitulares", std::move(batch));
    co_await committing;
}

QCoro::Task<> DocumentsUpdateImp::updateDocsPartilhas(QList<DocPartilhas> shares) {
    Batch batch;
    queueUpdateDocsPartilhas(batch, shares);
    auto committing = commitNamed("updateDocsPartilhas", std::move(batch));
    co_await committing;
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
    const auto rows = rowListOf(answer.resultData);
    setList(ref, rows);
    setTempList(ref, rows);
    SynchronizationViewModelImp().setNumberOfDocumentsToUpdate(ref, answer.recordCount.totalRecs);
    const auto types = distinctTypes(rows);
    setDocumentTypeList(ref, types);
    setDocumentTypeTempList(ref, types);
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
    console::printLine(QStringLiteral("numberOfDocumentsUpdated: ") + QString::number(ref.read(cells::numberOfDocumentsUpdated)));
}

namespace {
const bool registered = [] {
    kit::listViewModels().documentsToUpdate = [] { return std::make_unique<DocumentsUpdateImp>(); };
    return true;
}();
}  // namespace

}  // namespace tw
