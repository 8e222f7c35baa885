// The action that a matching PIN runs for index 0: the share or revoke run behind the overlay,
// then the reload of the document lists and the results dialog.
#include "UI/sharing/share_results_dialog.h"
#include "l10n/sharing_texts.h"
#include "state/all_cells.h"
#include "toolkit/app_host.h"
#include "toolkit/loader_overlay.h"
#include "toolkit/snack_bar.h"
#include "ui_items/dispatch/my_dialog.h"
#include "ui_items/look.h"
#include "ui_items/overlay/my_overlay.h"
#include "utils/app_error.h"
#include "utils/console.h"
#include "utils/detached.h"
#include "view_model/confirmPin/confirm_pin_model.h"
#include "view_model/documentLists/document_update.h"
#include "view_model/sharing/share_documents_modal_model.h"
#include "view_model/sharing/share_run.h"

#include <QPointer>
#include <QScopeGuard>

namespace tw::sharing_ui {

namespace {

namespace texts = l10n::sharing;

// Started without waiting: the results show while the lists read the new shares.
QCoro::Task<> reloadAfterRun(QPointer<state::Store> store) {
    if (!store) co_return;
    try {
        co_await documents::reloadDocumentLists(*store);
    } catch (...) {
        console::printLine(QStringLiteral("Error on getMaritimeDocumentsBD") + errorText(std::current_exception()));
    }
}

QCoro::Task<bool> runConfirmedShare(QWidget* screen, state::Store& ref) {
    QPointer<QWidget> self(screen);
    QPointer<state::Store> alive(&ref);
    QPointer<ui::AppHost> host = ui::AppHost::of(screen);
    sharing::ShareDocumentsModalModelImp model;
    model.resetListOfSharedDocumentsResultsAndIndex(ref);
    const auto& pair = ref.read(cells::shareRevokeStateArray);
    const bool revoke = !pair->empty() && pair->front() != 0;

    if (host) {
        kit::MyOverlayFields overlay;
        overlay.kind = kit::OverlayKind::Message;
        overlay.text = kit::text(revoke ? texts::kRevoking : texts::kSharing);
        host->loader()->showContent(new kit::MyOverlay(overlay, ref));
    }
    // Whatever the run does, the overlay and its hold on the input end with it.
    auto hideOverlay = qScopeGuard([host] {
        if (host) host->loader()->hideContent();
    });
    sharing::RunContext run{screen, [host] {
                                if (host) ui::showSnackBar(host, kit::text(texts::kNoInternet), ui::SnackKind::Failure);
                            }};
    bool ran = true;
    try {
        QCoro::Task<int> running = revoke ? sharing::revokeDocumentShares(run, ref) : sharing::shareDocuments(run, ref);
        // A run cut short by a lost connection answers 0, yet the shares it made stand and its
        // results name the pairs not sent: they show, and the lists are read again, all the same.
        co_await std::move(running);
    } catch (...) {
        console::printLine(
            QString::fromLatin1(revoke ? "Error on  _RevokeDocumentShare: " : "Error on  _shareDocument: ") +
            errorText(std::current_exception()));
        ran = false;
    }
    hideOverlay.dismiss();
    if (host) host->loader()->hideContent();
    if (!ran || !alive) co_return false;

    // Nothing was sent: there is nothing to show, nor to read again.
    if (ref.read(cells::listOfSharedDocumentsResults)->empty()) {
        if (host) ui::showSnackBar(host, kit::text(texts::kNothingToDo), ui::SnackKind::Nothing);
        co_return true;
    }
    detached(reloadAfterRun(alive));
    if (self) {
        kit::MyDialogFields dialog;
        dialog.dialogNumber = sharing_ui::kShareResultsDialog;
        dialog.onLeftPressed = [alive] {
            if (alive) sharing::ShareDocumentsModalModelImp().decrementListOfSharedDocumentsResultsIndex(*alive);
        };
        dialog.onRightPressed = [alive] {
            if (alive) sharing::ShareDocumentsModalModelImp().incrementListOfSharedDocumentsResultsIndex(*alive);
        };
        kit::openDialog(self, ref, dialog);
    }
    co_return true;
}

const bool registered = [] {
    confirm_pin::setConfirmedAction(confirm_pin::kShareOrRevokeIndex, runConfirmedShare);
    return true;
}();

}  // namespace

}  // namespace tw::sharing_ui
