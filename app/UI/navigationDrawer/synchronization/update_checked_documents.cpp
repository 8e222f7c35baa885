#include "UI/navigationDrawer/synchronization/update_checked_documents.h"

#include "data_ref/app_parameters_ref.h"
#include "l10n/documents_texts.h"
#include "l10n/sync_pass_texts.h"
#include "model/general_documents_object.h"
#include "state/all_cells.h"
#include "toolkit/app_host.h"
#include "toolkit/loader_overlay.h"
#include "toolkit/snack_bar.h"
#include "ui_items/lists/list_binding.h"
#include "ui_items/look.h"
#include "ui_items/overlay/my_overlay.h"
#include "ui_items/services/feature_services.h"
#include "utils/app_error.h"
#include "utils/console.h"
#include "utils/platform_channels.h"
#include "view_model/bottomNavigation/bottom_nav_model_imp.h"
#include "view_model/synchronization/documents_update_imp.h"
#include "view_model/synchronization/import_pipeline.h"
#include "view_model/synchronization/synchronization_view_model.h"

#include <QCoro/QCoroTimer>
#include <QPointer>
#include <QSet>

namespace tw {

namespace {

using namespace l10n::sync_pass;

// The end of an update that reached the check's answer: ticks cleared, tab bar back, input
// released, counter at 0.
void resetSettingsUpdate(QPointer<ui::AppHost> host, state::Store& ref, int kind) {
    if (host) host->loader()->hideContent();
    kit::withBrowsingList(kind, [&](const kit::BrowsingBinding& list) {
        if (auto model = list.model()) model->clearAllItemsChecked(ref);
    });
    BottomNavModelImp().modifyBottNavHidden(ref);
    BottomNavSynchronizationModelImp().modifyAbsorbing(ref);
    DocumentsUpdateImp().resetNumberOfDocumentsUpdated(ref);
}

}  // namespace

QCoro::Task<> updateCheckedDocuments(QWidget* context, state::Store& ref, int kind, std::chrono::milliseconds pause) {
    QPointer<QWidget> screen = context;
    QPointer<ui::AppHost> host = ui::AppHost::of(context);
    QPointer<state::Store> store = &ref;
    auto snack = [host](const QString& text, ui::SnackKind look) {
        if (host) ui::showSnackBar(host, text, look);
    };
    auto overlay = [host, store](const kit::MyOverlayFields& fields) {
        if (host && store) host->loader()->showContent(new kit::MyOverlay(fields, *store));
    };

    BottomNavSynchronizationModelImp().modifyAbsorbing(ref);
    kit::MyOverlayFields checking;
    checking.kind = kit::OverlayKind::Message;
    checking.text = kit::text(kCheckingSelected) + QStringLiteral("...");
    overlay(checking);
    co_await QCoro::sleepFor(pause);
    if (!store) co_return;

    QList<DocumentsInfoCompactObject> compact;
    kit::withBrowsingList(kind, [&](const kit::BrowsingBinding& list) {
        for (const auto& row : *ref.read(*list.ticked)) compact.append({row->docNum, row->docDataUltimaAtual});
    });
    DocumentsDetailsObject newer;
    int threads = sync::kDefaultMaxAppThreads;
    try {
        auto reading = readMaxAppThreads();
        threads = co_await std::move(reading);
        auto asking = DocumentsUpdateImp().displayData(screen.data(), compact);
        newer = co_await std::move(asking);
    } catch (...) {
        console::printLine(QStringLiteral("Error on getDocumentsUpdateData: ") + errorText(std::current_exception()));
        if (!store) co_return;
        // The ticks stay, so that another press asks again.
        BottomNavSynchronizationModelImp().modifyAbsorbing(ref);
        if (host) host->loader()->hideContent();
        snack(kit::text(kAnError), ui::SnackKind::Failure);
        co_return;
    }
    if (!store) co_return;
    // The ticked rows name the documents; the answer only says which of them have a newer version.
    QSet<QString> newerNumbers;
    for (const auto& record : newer.resultData) newerNumbers.insert(record->docNum);
    QStringList numbers;
    for (const DocumentsInfoCompactObject& row : compact)
        if (newerNumbers.remove(row.docNum)) numbers << row.docNum;
    if (numbers.isEmpty()) {
        resetSettingsUpdate(host, ref, kind);
        snack(kit::text(kSelectedAreLatest), ui::SnackKind::Nothing);
        co_return;
    }
    auto asking = platform::storageGranted();
    const bool granted = co_await std::move(asking);
    if (!store) co_return;
    if (!granted) {
        resetSettingsUpdate(host, ref, kind);
        snack(kit::text(l10n::documents::kPermissionsInSettings), ui::SnackKind::Failure);
        co_return;
    }
    kit::MyOverlayFields counting;
    counting.kind = kit::OverlayKind::UpdateProgress;
    counting.counterCell = &cells::numberOfDocumentsUpdated;
    counting.total = int(numbers.size());
    counting.textWhileZero = kit::text(kImportingMetadata);
    counting.text = kit::text(kDocumentsUpdated);
    overlay(counting);

    sync::PipelineRun run;
    run.context = screen.data();
    run.mode = sync::PipelineMode::Update;
    run.docNums = numbers;
    run.maxAppThreads = threads;
    auto piping = sync::runImportPipeline(run, ref);
    const sync::PipelineOutcome outcome = co_await std::move(piping);
    if (!store) co_return;
    if (outcome.kind == sync::PipelineOutcome::Failure) {
        resetSettingsUpdate(host, ref, kind);
        snack(kit::text(kNotUpdated), ui::SnackKind::Failure);
        co_return;
    }
    co_await sync::callAndRefreshDataUI(ref);
    if (!store) co_return;
    resetSettingsUpdate(host, ref, kind);
    if (outcome.kind == sync::PipelineOutcome::Success) snack(kit::text(kUpdated), ui::SnackKind::Success);
    else
        snack(kit::text(kPartlyUpdated) + QString::number(outcome.missing()) + QStringLiteral("/") +
                  QString::number(outcome.selected),
              outcome.stored > 0 ? ui::SnackKind::Partial : ui::SnackKind::Failure);
}

namespace {
const bool registered = [] {
    kit::featureServices().updateCheckedDocuments = [](QWidget* context, state::Store& store, int kind) {
        return updateCheckedDocuments(context, store, kind);
    };
    return true;
}();
}  // namespace

}  // namespace tw
