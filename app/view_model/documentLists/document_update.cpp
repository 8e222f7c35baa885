#include "view_model/documentLists/document_update.h"

#include "data_ref/documents_pdf_ref.h"
#include "data_ref/documents_update_ref.h"
#include "data_ref/list_docs_metadata_ref.h"
#include "state/all_cells.h"
#include "state/store_guard.h"
#include "utils/app_error.h"
#include "utils/console.h"
#include "utils/db_helper.h"
#include "utils/document_files.h"
#include "utils/secure_storage.h"
#include "view_model/crewDocumentsDetailsDetails/crew_documents_details_details_imp.h"
#include "view_model/documentLists/subject_list_imp.h"
#include "view_model/maritimeDocuments/maritime_documents_imp.h"
#include "view_model/otherDocuments/other_documents_imp.h"
#include "view_model/shipDocumentsDetails/ship_documents_details_imp.h"
#include "view_model/synchronization/documents_update_imp.h"
#include "view_model/synchronization/import_pipeline.h"

#include <QCoro/QCoroTimer>

#include <exception>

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

}  // namespace

QCoro::Task<> reloadDocumentLists(state::Store& ref) {
    // Each loader writes nothing once ref is gone; what follows it must not touch ref either.
    const state::StoreGuard alive(&ref);
    try {
        const Documents rows = co_await OtherDocumentsImp().getHolderDocumentsBD(ref);
        if (!alive) co_return;
        ref.toggle(cells::refreshFlagOtherDocumentsDetails);
        replaceShownRecord(ref, rows, false);
        ref.toggle(cells::refreshFlagOtherDocumentsDetailsDetails);
    } catch (...) {
        console::printLine(QStringLiteral("Error on getHolderDocumentsBD") + errorText(std::current_exception()));
    }
    if (!alive) co_return;
    try {
        const Documents rows = co_await CrewDocumentsDetailsDetailsImp().getCrewmatesDocumentsBD(ref);
        if (!alive) co_return;
        ref.toggle(cells::refreshFlagCrewDocumentsDetailsDetails);
        replaceShownRecord(ref, rows, false);
        ref.toggle(cells::refreshFlagCrewDocumentsDetailsDetailsDetails);
    } catch (...) {
        console::printLine(QStringLiteral("Error on getCrewmatesDocumentsBD") + errorText(std::current_exception()));
    }
    if (!alive) co_return;
    try {
        co_await SubjectListImp(Subjects::Ships).load(ref);
        if (!alive) co_return;
        ref.toggle(cells::refreshFlagShipDocuments);
    } catch (...) {
        console::printLine(QStringLiteral("Error on getShipDocumentsBD") + errorText(std::current_exception()));
    }
    if (!alive) co_return;
    try {
        const Documents rows = co_await ShipDocumentsDetailsImp().getShipDocumentsDetailsBD(ref);
        if (!alive) co_return;
        ref.toggle(cells::refreshFlagShipDocumentsDetails);
        replaceShownRecord(ref, rows, true);
        ref.toggle(cells::refreshFlagShipDocumentsDetailsDetails);
    } catch (...) {
        console::printLine(QStringLiteral("Error on getShipDocumentsDetailsBD") + errorText(std::current_exception()));
    }
    if (!alive) co_return;
    const Documents rows = co_await MaritimeDocumentsImp().getMaritimeDocumentsBD(ref);
    if (!alive) co_return;
    ref.toggle(cells::refreshFlagMaritimeDocuments);
    replaceShownRecord(ref, rows, false);
    ref.toggle(cells::refreshFlagMaritimeDocumentsDetails);
}

QCoro::Task<UpdateOutcome> updateDocument(UpdateRun run, state::Store& ref,
                                          std::shared_ptr<GeneralDocumentsObject> document) {
    QString failedStep;
    const state::StoreGuard alive(&ref);
    try {
        co_await QCoro::sleepFor(run.pause);

        failedStep = QStringLiteral("Error on getDocumentsUpdateData: ");
        const QList<DocumentsInfoCompactObject> check{{document->docNum, document->docDataUltimaAtual}};
        const DocumentsDetailsObject newer = co_await getDocumentsUpdateData(run.context, check);
        if (newer.resultData.isEmpty()) co_return UpdateOutcome::AlreadyLatest;

        failedStep = QStringLiteral("Error on getListDocsMetadataRef: ");
        const QStringList numbers{document->docNum};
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
        // Opened before the file is written: the first opening removes what stopped writes left.
        auto opening = DbHelper().db();
        co_await std::move(opening);
        const QString path = document_files::pdfPath(id);
        const QString folderError = document_files::writeAtomically(path + QStringLiteral(".part"), pdf);
        if (!folderError.isEmpty()) throw AppException(folderError);

        // Only the record whose file came is stored: newer metadata never stands over an old file.
        console::printLine(QStringLiteral("--------- A executar updateListDocsMetaData"));
        auto replacing = sync::replaceWithNewerVersion(sync::rowsOf(*metadata.resultData.first(), user), path);
        if (const std::optional<sync::NewerVersionFailure> failure = co_await std::move(replacing)) {
            failedStep = failure->step == sync::NewerVersionFailure::Rows
                             ? QStringLiteral("Error on updateListDocsMetaData: ")
                             : QStringLiteral("Error saving pdf file in system: ");
            throw AppException(failure->error);
        }
    } catch (...) {
        console::printLine(failedStep + errorText(std::current_exception()));
        co_return UpdateOutcome::Failed;
    }
    // The document is updated whatever the reload does: a list that fails to show it is a matter
    // for the console. A restart of the interface root meanwhile leaves the lists to the new
    // root's loads.
    try {
        if (alive) co_await reloadDocumentLists(ref);
    } catch (...) {
        console::printLine(QStringLiteral("Error on getMaritimeDocumentsBD") + errorText(std::current_exception()));
    }
    co_return UpdateOutcome::Updated;
}

}  // namespace tw::documents
