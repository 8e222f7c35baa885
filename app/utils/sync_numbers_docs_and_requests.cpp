#include "utils/sync_numbers_docs_and_requests.h"

#include "l10n/sync_pass_texts.h"
#include "state/all_cells.h"
#include "utils/app_error.h"
#include "utils/console.h"
#include "utils/convert.h"
#include "utils/detached.h"
#include "utils/secure_storage.h"
#include "view_model/ongoingOrderDocuments/ongoing_order_documents_imp.h"
#include "view_model/synchronization/documents_import_imp.h"
#include "view_model/synchronization/documents_invalid_imp.h"
#include "view_model/synchronization/documents_shared_imp.h"
#include "view_model/synchronization/documents_update_imp.h"
#include "view_model/synchronization/import_pipeline.h"
#include "view_model/synchronization/synchronization_view_model.h"

namespace tw {

namespace {

const QString kFifteen = QString(15, u'<');
const QString kEighteen = QString(18, u'<');

QString failure() { return errorText(std::current_exception()); }

// The marking runs beside the next steps; the pass does not see its failure.
QCoro::Task<> markNewerVersions(QList<std::shared_ptr<DocumentDetailsModel>> documents) {
    co_await DocumentsUpdateImp().updateDocUpdateState(std::move(documents));
}

}  // namespace

QCoro::Task<bool> executeSyncServices(QPointer<QObject> context, state::Store& ref, SyncPassScreen screen) {
    QPointer<state::Store> store = &ref;

    // 1. Documents to import.
    try {
        auto reading = DocumentsImportImp().selectBdDocuments();
        const QStringList numbers = DocumentsImportImp::docNumsOf(co_await std::move(reading));
        auto asking = DocumentsImportImp().displayData(context, numbers);
        const DocumentsImportObject answer = co_await std::move(asking);
        if (!store) co_return false;
        SynchronizationViewModelImp().setNumberOfDocumentsToImport(ref, answer.recordCount.totalRecs);
    } catch (...) {
        console::printLine(kFifteen + QStringLiteral("onError _getAllSlowDataImport: ") + failure());
        co_return false;
    }

    // 2. Documents to update, with 3. documents shared with the user.
    try {
        auto reading = DocumentsUpdateImp().selectBdDocuments();
        const QList<DocumentsInfoCompactObject> compact = DocumentsUpdateImp::compactOf(co_await std::move(reading));
        DocumentsDetailsObject answer;
        if (!compact.isEmpty()) {
            auto asking = DocumentsUpdateImp().displayData(context, compact);
            answer = co_await std::move(asking);
        }
        if (!store) co_return false;
        SynchronizationViewModelImp().setNumberOfDocumentsToUpdate(ref, answer.recordCount.totalRecs);
        detached(markNewerVersions(answer.resultData));

        auto numbersReading = DocumentsImportImp().selectBdDocuments();
        const QStringList numbers = DocumentsImportImp::docNumsOf(co_await std::move(numbersReading));
        DocumentsImportObject shared;
        try {
            auto asking = DocumentsSharedImp().displayData(context, numbers);
            shared = co_await std::move(asking);
        } catch (...) {
            const std::exception_ptr error = std::current_exception();
            noteLoadFailure(error);
            if (isNoInternetConnection(error)) screen.showSnackBar(screen.text(l10n::sync_pass::kNoInternet), false);
            throw;
        }
        if (!store) co_return false;
        SynchronizationViewModelImp().setNumberOfDocumentsShared(ref, shared.recordCount.totalRecs);
    } catch (...) {
        console::printLine(kFifteen + QStringLiteral("onError _getAllSlowDataUpdate: ") + failure());
        co_return false;
    }

    // 4. Documents expired longer than the chosen period.
    try {
        co_await DocumentsInvalidImp().deleteInvalidDocumentsThatExpired(ref);
    } catch (...) {
        console::printLine(kEighteen + QStringLiteral("onError deleteInvalidDocumentsThatExpired: ") + failure());
        co_return false;
    }
    if (!store) co_return false;

    // 5. Expired documents.
    try {
        auto reading = DocumentsInvalidImp().getInvalidDocumentsBD(ref);
        const auto expired = co_await std::move(reading);
        if (!store) co_return false;
        SynchronizationViewModelImp().setNumberOfDocumentsInvalid(ref, int(expired->size()));
        screen.hideOverlay();
        screen.showOverlayText(screen.text(l10n::sync_pass::kImportingRequests) + QStringLiteral("..."));
    } catch (...) {
        console::printLine(QStringLiteral("error -- _getInvalidDocumentsFromBD: ") + failure());
        co_return false;
    }

    // 6. The user's requests.
    RequestDetailsObject requests;
    try {
        RequestCritObject criteria;
        criteria.pedStartDate = QStringLiteral("2022-01-01 00:00:59");
        criteria.pedEndDate = QStringLiteral("2022-12-02 00:00:59");
        auto asking = SynchronizationViewModelImp().getListPedidos(context, criteria);
        requests = co_await std::move(asking);
    } catch (...) {
        console::printLine(kEighteen + QStringLiteral("onError _getPedidos: ") + failure());
        co_return false;
    }
    if (!store) co_return false;

    // 7. Their storing.
    auto saving = savePedidosToLocalDB(std::move(requests), context, screen);
    co_return co_await std::move(saving);
}

QCoro::Task<bool> savePedidosToLocalDB(RequestDetailsObject answer, QPointer<QObject> context, SyncPassScreen screen) {
    Q_UNUSED(context);
    try {
        const auto user = co_await SecureStorage().getValueByKey(QString(SecureStorage::kIdUserEntity));
        if (!user || user->isEmpty()) throw AppException(QStringLiteral("Sem utilizador autenticado"));
        QList<RequestDetailsModel> copies;
        const int n = int(answer.resultData.size());
        for (int i = 1; i <= n; ++i) {
            RequestDetailsModel copy = *answer.resultData[i - 1];
            copy.idUserEntity = *user;
            copies.append(copy);
            screen.hideOverlay();
            screen.showOverlayText(screen.text(l10n::sync_pass::kImportingRequest) + QStringLiteral(" ") +
                                   QString::number(i) + QStringLiteral(" de ") + QString::number(n));
        }
        auto saving = SynchronizationViewModelImp().saveListPedidosToBD(copies);
        co_await std::move(saving);
        co_return true;
    } catch (...) {
        console::printLine(QStringLiteral("error savePedidosToLocalDB: ") + failure());
    }
    co_return false;
}

QCoro::Task<> updateUI(QPointer<QObject> context, state::Store& ref, SyncPassScreen screen, QString successText,
                       QDateTime start) {
    Q_UNUSED(context);
    QPointer<state::Store> store = &ref;
    screen.hideOverlay();
    screen.showSnackBar(successText, true);
    try {
        auto loading = requests::OnGoingOrderDocumentsImp().getOnGoingOrdersBD(ref);
        co_await std::move(loading);
        if (!store) co_return;
        ref.toggle(cells::refreshFlagOngoingOrderInquiry);
        ref.toggle(cells::refreshFlagOngoingOrderInquiryDetails);
    } catch (...) {
        console::printLine(QStringLiteral("Error on getOnGoingOrdersBD") + failure());
    }
    if (!store) co_return;
    co_await sync::callAndRefreshDataUI(ref);
    if (!store) co_return;
    SynchronizationViewModelImp().setFormattedDate(ref, MyConvert::formatDateSlash(start));
    SynchronizationViewModelImp().setFormattedTime(ref, MyConvert::formatTime(start));
    BottomNavSynchronizationModelImp().modifyAbsorbing(ref);
}

void resetUI(QPointer<QObject> context, state::Store& ref, const SyncPassScreen& screen, const QString& failureText) {
    Q_UNUSED(context);
    if (!screen.hideOverlay()) console::printLine(QStringLiteral("nao dei hide porque ja estava hide"));
    screen.showSnackBar(failureText, false);
    BottomNavSynchronizationModelImp().modifyAbsorbing(ref);
}

}  // namespace tw
