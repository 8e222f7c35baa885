#include "view_model/synchronization/documents_import_imp.h"

#include "data_ref/documents_import_ref.h"
#include "data_ref/documents_pdf_ref.h"
#include "data_ref/list_docs_metadata_ref.h"
#include "view_model/synchronization/synchronization_view_model.h"

namespace tw {

DocumentsImportImp::DocumentsImportImp()
    : SyncListImp({7, &cells::searchFieldInputDocumentsToImport, &cells::searchFieldInputControllerDocumentsToImport,
                   &cells::numberOfDocumentsImported}) {}

QCoro::Task<Rows> DocumentsImportImp::selectBdDocuments() { return fetchBdDocumentsImport(); }

QStringList DocumentsImportImp::docNumsOf(const Rows& rows) {
    QStringList numbers;
    for (const QVariantMap& row : rows) numbers << row.value(QStringLiteral("docNum")).toString();
    return numbers;
}

QCoro::Task<DocumentsImportObject> DocumentsImportImp::displayData(QPointer<QObject> context, QStringList docNums) {
    return getDocumentsImportData(context, std::move(docNums));
}

QCoro::Task<DocumentsDetailsObject> DocumentsImportImp::getListDocsMetadata(QPointer<QObject> context,
                                                                            QStringList docNums) {
    return getListDocsMetadataRef(context, std::move(docNums));
}

QCoro::Task<QByteArray> DocumentsImportImp::importPdf(QString docIdDownload, LoginDetails loginDetails) {
    return getDocumentsPdfData(std::move(docIdDownload), std::move(loginDetails));
}

void DocumentsImportImp::queueListDocsMetaData(Batch& batch, const QList<DocumentDetailsModel>& documents) {
    for (const auto& document : documents) batch.insert(QStringLiteral("tb_documentDetails"), document.toJson());
}

void DocumentsImportImp::queueDocsTitulares(Batch& batch, const QList<DocTitulares>& holders) {
    for (const auto& holder : holders) batch.insert(QStringLiteral("tb_docTitulares"), holder.toJson());
}

void DocumentsImportImp::queueDocsPartilhas(Batch& batch, const QList<DocPartilhas>& shares) {
    for (const auto& share : shares) batch.insert(QStringLiteral("tb_docPartilhas"), share.toJson());
}

QCoro::Task<ListLoad<DocumentsImportObject>> DocumentsImportImp::load(QPointer<QObject> context) {
    return loadOffered(std::move(context), &getDocumentsImportData);
}

QCoro::Task<ListLoad<DocumentsImportObject>> DocumentsImportImp::loadOffered(QPointer<QObject> context,
                                                                             OfferedCall ask) {
    ListLoad<DocumentsImportObject> result;
    try {
        const Rows rows = co_await fetchBdDocumentsImport();
        auto asking = ask(context, docNumsOf(rows));
        result.answer = co_await std::move(asking);
    } catch (...) {
        result.noInternet = noteLoadFailure(std::current_exception());
    }
    co_return result;
}

void DocumentsImportImp::fillImportLists(state::Store& ref, const DocumentsImportObject& answer) {
    fillLists(ref, answer, &SynchronizationViewModelImp::setNumberOfDocumentsToImport);
}

void DocumentsImportImp::setFilterDate(state::Store& ref, state::OptionalDate date) {
    ref.set(cells::pickedDateFilterModalDocumentsToImport, date);
}

namespace {
const bool registered = [] {
    kit::listViewModels().documentsToImport = [] { return std::make_unique<DocumentsImportImp>(); };
    return true;
}();
}  // namespace

}  // namespace tw
