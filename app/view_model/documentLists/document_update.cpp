#include "view_model/documentLists/document_update.h"

#include "data_ref/documents_pdf_ref.h"
#include "data_ref/documents_update_ref.h"
#include "data_ref/list_docs_metadata_ref.h"
#include "state/all_cells.h"
#include "utils/app_error.h"
#include "utils/console.h"
#include "utils/document_files.h"
#include "utils/secure_storage.h"
#include "view_model/crewDocumentsDetailsDetails/crew_documents_details_details_imp.h"
#include "view_model/maritimeDocuments/maritime_documents_imp.h"
#include "view_model/otherDocuments/other_documents_imp.h"
#include "view_model/shipDocuments/ship_documents_imp.h"
#include "view_model/shipDocumentsDetails/ship_documents_details_imp.h"
#include "view_model/synchronization/documents_update_imp.h"
#include "view_model/synchronization/import_pipeline.h"

#include <QCoro/QCoroTimer>
#include <QFile>

#include <exception>
#include <filesystem>

namespace tw::documents {

namespace {

// The reloaded record of the shown document, the last row that carries its download id.
void replaceShownRecord(state::Store& ref, const Documents& rows, bool ship) {
    std::shared_ptr<GeneralDocumentsObject> found;
    const qint64 id = ref.read(cells::genericRefObject)->docIdDownload;
    for (const auto& row : *rows)
        if (row->docIdDownload == id) found = row;
    if (!found) return;
    if (ship) ref.set(cells::chosenShipDoc, found);
    ref.set(cells::genericRefObject, found);
}

// The metadata of one document: its row, then its holders and shares replaced as a set.
void queueDocument(Batch& batch, const DocumentDetailsModel& entry, const QString& user) {
    const sync::DocumentRows rows = sync::rowsOf(entry, user);
    DocumentsUpdateImp::queueReplaceDocument(batch, rows.document, rows.holders, rows.shares);
}

}  // namespace

QCoro::Task<> reloadDocumentLists(state::Store& ref) {
    try {
        const Documents rows = co_await OtherDocumentsImp().getHolderDocumentsBD(ref);
        ref.toggle(cells::refreshFlagOtherDocumentsDetails);
        replaceShownRecord(ref, rows, false);
        ref.toggle(cells::refreshFlagOtherDocumentsDetailsDetails);
    } catch (...) {
        console::printLine(QStringLiteral("Error on getHolderDocumentsBD") + errorText(std::current_exception()));
    }
    try {
        const Documents rows = co_await CrewDocumentsDetailsDetailsImp().getCrewmatesDocumentsBD(ref);
        ref.toggle(cells::refreshFlagCrewDocumentsDetailsDetails);
        replaceShownRecord(ref, rows, false);
        ref.toggle(cells::refreshFlagCrewDocumentsDetailsDetailsDetails);
    } catch (...) {
        console::printLine(QStringLiteral("Error on getCrewmatesDocumentsBD") + errorText(std::current_exception()));
    }
    try {
        co_await ShipDocumentsImp().getShipDocumentsBD(ref);
        ref.toggle(cells::refreshFlagShipDocuments);
    } catch (...) {
        console::printLine(QStringLiteral("Error on getShipDocumentsBD") + errorText(std::current_exception()));
    }
    try {
        const Documents rows = co_await ShipDocumentsDetailsImp().getShipDocumentsDetailsBD(ref);
        ref.toggle(cells::refreshFlagShipDocumentsDetails);
        replaceShownRecord(ref, rows, true);
        ref.toggle(cells::refreshFlagShipDocumentsDetailsDetails);
    } catch (...) {
        console::printLine(QStringLiteral("Error on getShipDocumentsDetailsBD") + errorText(std::current_exception()));
    }
    const Documents rows = co_await MaritimeDocumentsImp().getMaritimeDocumentsBD(ref);
    ref.toggle(cells::refreshFlagMaritimeDocuments);
    replaceShownRecord(ref, rows, false);
    ref.toggle(cells::refreshFlagMaritimeDocumentsDetails);
}

QCoro::Task<UpdateOutcome> updateDocument(UpdateRun run, state::Store& ref,
                                          std::shared_ptr<GeneralDocumentsObject> document) {
    QString failedStep;
    try {
        co_await QCoro::sleepFor(run.pause);

        failedStep = QStringLiteral("Error on getDocumentsUpdateData: ");
        const QList<DocumentsInfoCompactObject> check{{document->docNum, document->docDataUltimaAtual}};
        const DocumentsDetailsObject newer = co_await getDocumentsUpdateData(run.context, check);
        if (newer.resultData.isEmpty()) co_return UpdateOutcome::AlreadyLatest;

        failedStep = QStringLiteral("Error on getListDocsMetadataRef: ");
        const QStringList numbers{newer.resultData.first()->docNum};
        const DocumentsDetailsObject metadata = co_await getListDocsMetadataRef(run.context, numbers);
        const QString user = co_await signedInUser();
        if (metadata.resultData.isEmpty()) throw AppException(QStringLiteral("The answer holds no document"));
        const qint64 id = metadata.resultData.first()->docIdDownload;

        failedStep = QStringLiteral("Error on importPdf: ");
        LoginDetails login = co_await SecureStorage().getLoginDetails();
        const QByteArray pdf = co_await getDocumentsPdfData(QString::number(id), std::move(login));
        if (!document_files::looksLikePdf(pdf)) throw AppException(QStringLiteral("The answer is not a PDF file"));

        // The file waits beside its place until the rows are committed, then takes it.
        failedStep = QStringLiteral("Error saving pdf file in system: ");
        const QString path = document_files::pdfPath(id);
        const QString folderError = document_files::writeAtomically(path + QStringLiteral(".part"), pdf);
        if (!folderError.isEmpty()) throw AppException(folderError);

        failedStep = QStringLiteral("Error on updateListDocsMetaData: ");
        console::printLine(QStringLiteral("--------- A executar updateListDocsMetaData"));
        Batch batch;
        for (const auto& entry : metadata.resultData) queueDocument(batch, *entry, user);
        try {
            auto db = co_await DbHelper().db();
            co_await db->commit(std::move(batch));
        } catch (...) {
            QFile::remove(path + QStringLiteral(".part"));
            throw;
        }

        failedStep = QStringLiteral("Error saving pdf file in system: ");
        std::error_code renameError;
        std::filesystem::rename((path + QStringLiteral(".part")).toStdString(), path.toStdString(), renameError);
        if (renameError) throw AppException(QString::fromStdString(renameError.message()));

        co_await reloadDocumentLists(ref);
        co_return UpdateOutcome::Updated;
    } catch (...) {
        console::printLine(failedStep + errorText(std::current_exception()));
    }
    co_return UpdateOutcome::Failed;
}

}  // namespace tw::documents
