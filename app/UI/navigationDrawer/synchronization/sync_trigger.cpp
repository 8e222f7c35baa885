#include "UI/navigationDrawer/synchronization/sync_trigger.h"

#include "l10n/sync_pass_texts.h"
#include "state/all_cells.h"
#include "toolkit/app_host.h"
#include "toolkit/loader_overlay.h"
#include "toolkit/snack_bar.h"
#include "ui_items/look.h"
#include "ui_items/overlay/my_overlay.h"
#include "utils/app_error.h"
#include "utils/console.h"
#include "utils/detached.h"
#include "view_model/auth/login_model.h"
#include "view_model/synchronization/synchronization_view_model.h"

#include <QPointer>

namespace tw {

SyncPassScreen syncPassScreen(QWidget* context, state::Store& ref) {
    QPointer<ui::AppHost> host = ui::AppHost::of(context);
    QPointer<state::Store> store = &ref;
    SyncPassScreen screen;
    screen.showOverlayText = [host, store](const QString& text) {
        if (!host || !store) return;
        kit::MyOverlayFields fields;
        fields.kind = kit::OverlayKind::Message;
        fields.text = text;
        host->loader()->showContent(new kit::MyOverlay(fields, *store));
    };
    screen.hideOverlay = [host] {
        if (!host || !host->loader()->isShowing()) return false;
        host->loader()->hideContent();
        return true;
    };
    screen.showSnackBar = [host](const QString& text, bool success) {
        if (host) ui::showSnackBar(host, text, success ? ui::SnackKind::Success : ui::SnackKind::Failure);
    };
    screen.text = [](const l10n::TextPair& pair) { return kit::text(pair); };
    return screen;
}

QCoro::Task<> runSyncPass(QWidget* context, state::Store& ref) {
    if (ref.read(cells::isAbsorbingSync)) co_return;
    using namespace l10n::sync_pass;
    const QDateTime start = QDateTime::currentDateTime();
    const QString success = kit::text(kRequestsImported);
    const QString failure = kit::text(kRequestsNotImported);
    QPointer<QWidget> screenContext = context;
    QPointer<state::Store> store = &ref;
    SyncPassScreen screen = syncPassScreen(context, ref);
    screen.showOverlayText(kit::text(kSynchronizing) + QStringLiteral("..."));
    BottomNavSynchronizationModelImp().modifyAbsorbing(ref);
    bool passed = false;
    try {
        auto passing = executeSyncServices(screenContext.data(), ref, screen);
        passed = co_await std::move(passing);
        console::printLine(QStringLiteral("Terminei os servicos nested future do sync"));
    } catch (...) {
        console::printLine(QStringLiteral("catchError do _executeSyncServices: -> ") +
                           errorText(std::current_exception()));
    }
    if (!store) co_return;
    if (passed) detached(updateUI(screenContext.data(), ref, screen, success, start));
    else resetUI(screenContext.data(), ref, screen, failure);
}

namespace {
const bool registered = [] {
    auth::setPostLoginSync([](QWidget* screen, state::Store& ref) -> QCoro::Task<> {
        console::printLine(QStringLiteral("Vou correr a consulta de pedidos ----------------------------"));
        co_await runSyncPass(screen, ref);
    });
    return true;
}();
}  // namespace

}  // namespace tw
