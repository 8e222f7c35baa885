// The sync pass: the hub's counts (documents to import, to update, shared with the user,
// expired), the marking of documents with a newer version, the deletion of documents expired
// longer than the chosen period, and the user's requests stored in "tb_pedidoDetails". Draws
// nothing itself: the trigger's screen shows the overlay and the snack bars through SyncPassScreen.
#pragma once

#include "l10n/text_pair.h"
#include "model/request_details_object.h"
#include "state/store.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

namespace tw {

struct SyncPassScreen {
    // Shows the progress overlay with the text, in place of any overlay shown.
    std::function<void(const QString& text)> showOverlayText;
    // Hides the overlay; false when none was shown.
    std::function<bool()> hideOverlay;
    std::function<void(const QString& text, bool success)> showSnackBar;
    // The text of the current language.
    std::function<QString(const l10n::TextPair& text)> text;
};

// Steps 1 to 7 of the pass, one after another; true only when the requests were stored. Every
// failure is printed by its step and answered as false. The counts of the steps that succeeded
// stay. Stops (false) when the store goes.
QCoro::Task<bool> executeSyncServices(QPointer<QObject> context, state::Store& ref, SyncPassScreen screen);

// The end of a successful pass: overlay hidden, success snack bar, the requests and browsing lists
// reloaded one after another, the last-sync date and time (of start), the input released.
QCoro::Task<> updateUI(QPointer<QObject> context, state::Store& ref, SyncPassScreen screen, QString successText,
                       QDateTime start);

// The end of a failed pass: overlay hidden, failure snack bar, the input released.
void resetUI(QPointer<QObject> context, state::Store& ref, const SyncPassScreen& screen, const QString& failureText);

// Stores the answer's requests under the signed-in user's id; false on failure.
QCoro::Task<bool> savePedidosToLocalDB(RequestDetailsObject answer, QPointer<QObject> context, SyncPassScreen screen);

}  // namespace tw
