#include "UI/navigationDrawer/synchronization/bottom_app_bar_synchronization.h"

#include "data_ref/app_parameters_ref.h"
#include "l10n/documents_texts.h"
#include "l10n/sync_pass_texts.h"
#include "state/all_cells.h"
#include "style/general_style.h"
#include "toolkit/app_host.h"
#include "toolkit/loader_overlay.h"
#include "toolkit/navigator.h"
#include "toolkit/scale.h"
#include "toolkit/snack_bar.h"
#include "ui_items/basics/my_button.h"
#include "ui_items/look.h"
#include "ui_items/overlay/my_overlay.h"
#include "ui_items/services/feature_services.h"
#include "utils/app_error.h"
#include "utils/console.h"
#include "utils/detached.h"
#include "utils/platform_channels.h"
#include "view_model/synchronization/documents_invalid_imp.h"
#include "view_model/synchronization/synchronization_bar_model.h"
#include "view_model/synchronization/synchronization_view_model.h"

#include <QPainter>

#include <functional>

namespace tw {

namespace {

using namespace l10n::sync_pass;

enum Action { Import = 0, Update = 1, Accept = 2, Reject = 3, Delete = 4 };

// What an action needs after the bar is gone: the reset closes the list screen, and the bar with it.
struct Ending {
    QPointer<QWidget> screen;
    QPointer<ui::AppHost> host;
    QPointer<ui::Navigator> navigator;
    QPointer<state::Store> store;
    sync::SyncListKind kind = sync::SyncListKind::Import;

    void showOverlay(const kit::MyOverlayFields& fields) const {
        if (host && store) host->loader()->showContent(new kit::MyOverlay(fields, *store));
    }
    void snack(const QString& text, ui::SnackKind kind) const {
        if (host) ui::showSnackBar(host, text, kind);
    }
    // The one end of an action.
    void reset() const {
        if (host) host->loader()->hideContent();
        if (navigator && navigator->canPop()) navigator->pop();
        if (store) sync::resetListState(*store, kind);
    }
};

// In capitals, as every button of the bars.
QString countedLabel(const l10n::TextPair& all, const l10n::TextPair& some, int ticked, int shown) {
    if (ticked == shown) return kit::text(all).toUpper();
    return kit::text(some).toUpper() + QStringLiteral(" (") + QString::number(ticked) + QStringLiteral(")");
}

QCoro::Task<> runPipeline(Ending ending, int action, int total, QStringList numbers,
                          std::shared_ptr<std::optional<int>> maxAppThreads) {
    const bool update = action == Update;
    const state::Cell<int>& counter = action == Import ? cells::numberOfDocumentsImported
                                      : update         ? cells::numberOfDocumentsUpdated
                                                       : cells::numberOfDocumentsShared;
    kit::MyOverlayFields overlay;
    overlay.kind = update ? kit::OverlayKind::UpdateProgress : kit::OverlayKind::ImportProgress;
    overlay.counterCell = &counter;
    overlay.total = total;
    overlay.textWhileZero = kit::text(kImportingMetadata);
    overlay.text = kit::text(kDocumentsUpdated);
    overlay.countedText = kit::text(kDocumentsImported);
    ending.showOverlay(overlay);
    BottomNavSynchronizationModelImp().modifyAbsorbing(*ending.store);

    if (!maxAppThreads->has_value()) {
        auto reading = readMaxAppThreads();
        *maxAppThreads = co_await std::move(reading);
    }
    sync::PipelineRun run;
    run.context = ending.screen.data();
    run.mode = sync::modeOfKind(ending.kind);
    run.docNums = numbers;
    run.maxAppThreads = maxAppThreads->value();
    auto piping = sync::runImportPipeline(run, *ending.store);
    const sync::PipelineOutcome outcome = co_await std::move(piping);
    if (!ending.store) co_return;

    const l10n::TextPair& failed = update ? kNotUpdated : kNotImported;
    if (outcome.kind == sync::PipelineOutcome::Failure) {
        ending.reset();
        ending.snack(kit::text(failed), ui::SnackKind::Failure);
        co_return;
    }
    co_await sync::callAndRefreshDataUI(*ending.store);
    if (!ending.store) co_return;
    sync::lowerHubCount(*ending.store, ending.kind, outcome.stored);
    ending.reset();
    if (outcome.kind == sync::PipelineOutcome::Success) {
        ending.snack(kit::text(update ? kUpdated : kImported), ui::SnackKind::Success);
        co_return;
    }
    // Some documents are missing: how many of how many, never the success.
    ending.snack(kit::text(update ? kPartlyUpdated : kPartlyImported) + QString::number(outcome.missing()) +
                     QStringLiteral("/") + QString::number(outcome.selected),
                 outcome.stored > 0 ? ui::SnackKind::Partial : ui::SnackKind::Failure);
}

// Rejecting shared documents and deleting expired ones show their progress, act, and end alike;
// they differ in these.
struct Discard {
    kit::OverlayKind overlayKind;
    const state::Cell<int>* counter;
    l10n::TextPair progressText;
    std::function<QCoro::Task<>(const Ending&)> act;
    l10n::TextPair doneText;
    l10n::TextPair failedText;
    const char* failedLine;
    // Deleting tells its end before the reset closes the list; rejecting after.
    bool tellsBeforeReset;
};

QCoro::Task<> runDiscard(Ending ending, int total, Discard discard) {
    kit::MyOverlayFields overlay;
    overlay.kind = discard.overlayKind;
    overlay.counterCell = discard.counter;
    overlay.total = total;
    overlay.text = kit::text(discard.progressText);
    ending.showOverlay(overlay);
    BottomNavSynchronizationModelImp().modifyAbsorbing(*ending.store);
    try {
        auto acting = discard.act(ending);
        co_await std::move(acting);
    } catch (...) {
        if (!ending.store) co_return;
        if (discard.tellsBeforeReset) ending.snack(kit::text(discard.failedText), ui::SnackKind::Failure);
        ending.reset();
        if (!discard.tellsBeforeReset) ending.snack(kit::text(discard.failedText), ui::SnackKind::Failure);
        console::printLine(QString::fromUtf8(discard.failedLine) + errorText(std::current_exception()));
        co_return;
    }
    if (!ending.store) co_return;
    if (discard.tellsBeforeReset) ending.snack(kit::text(discard.doneText), ui::SnackKind::Success);
    sync::lowerHubCount(*ending.store, ending.kind, total);
    ending.reset();
    if (!discard.tellsBeforeReset) ending.snack(kit::text(discard.doneText), ui::SnackKind::Success);
}

const Discard kRejectShared{
    kit::OverlayKind::ProgressOfTotal,
    &cells::numberOfDocumentsShared,
    kDocumentsRejected,
    [](const Ending& ending) { return sync::rejectCheckedDocuments(ending.screen.data(), *ending.store); },
    kRejected,
    kNotRejected,
    "-------------- error reject document:",
    false};

const Discard kDeleteExpired{
    kit::OverlayKind::Progress,
    &cells::numberOfDocumentsInvalid,
    kDocumentsRemoved,
    [](const Ending& ending) { return DocumentsInvalidImp().deleteInvalidDocuments(*ending.store); },
    kRemoved,
    kNotRemoved,
    "error - deleteInvalidDocuments : ",
    true};

QCoro::Task<> readThreads(std::shared_ptr<std::optional<int>> into) {
    const int threads = co_await readMaxAppThreads();
    if (!into->has_value()) *into = threads;
}

QCoro::Task<> runAction(Ending ending, int action, int total, QStringList numbers,
                        std::shared_ptr<std::optional<int>> threads) {
    if (action == Reject || action == Delete) {
        co_await runDiscard(ending, total, action == Reject ? kRejectShared : kDeleteExpired);
        co_return;
    }
    auto asking = platform::storageGranted();
    const bool granted = co_await std::move(asking);
    // Refused: nothing else happens, and the ticks stay.
    if (!granted) ending.snack(kit::text(l10n::documents::kPermissionsInSettings), ui::SnackKind::Failure);
    else co_await runPipeline(ending, action, total, numbers, threads);
}

}  // namespace

QCoro::Task<> BottomAppBarSynchronization::runAndEnd(QPointer<BottomAppBarSynchronization> self, QCoro::Task<> action) {
    co_await std::move(action);
    if (!self) co_return;
    self->running_ = false;
    Q_EMIT self->actionEnded();
}

BottomAppBarSynchronization::BottomAppBarSynchronization(int kind, state::Store& store, QWidget* parent)
    : QWidget(parent),
      kind_(sync::syncListKindOf(kind)),
      store_(store),
      row_(new QHBoxLayout(this)),
      maxAppThreads_(std::make_shared<std::optional<int>>()) {
    setAccessibleName(QStringLiteral("bottomAppBarSynchronization"));
    row_->setContentsMargins(ui::scaledPx(16), ui::scaledPx(16), ui::scaledPx(16), ui::scaledPx(16));
    row_->setSpacing(ui::scaledPx(12));
    if (kind_ != sync::SyncListKind::Invalid) {
        // Not waited for: a press before it has ended reads the parameters itself.
        detached(readThreads(maxAppThreads_));
    }
    const state::Cell<bool>& flag = kind_ == sync::SyncListKind::Import   ? cells::refreshFlagDocumentsImport
                                    : kind_ == sync::SyncListKind::Update ? cells::refreshFlagDocumentsUpdate
                                    : kind_ == sync::SyncListKind::Shared ? cells::refreshFlagDocumentsShared
                                                                          : cells::refreshFlagDocumentsInvalid;
    store_.watch(flag, this, [this] { rebuild(); });
    rebuild();
}

void BottomAppBarSynchronization::rebuild() {
    while (auto* item = row_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const int ticked = sync::tickedCount(store_, kind_);
    const int shown = sync::shownCount(store_, kind_);
    setVisible(ticked > 0);
    setFixedHeight(ticked > 0 ? ui::scaledPx(176) : 0);
    if (ticked == 0) return;
    auto add = [this](kit::ButtonVariant variant, const QString& text, int action) {
        kit::MyButtonFields fields;
        fields.variant = variant;
        fields.text = text;
        fields.onPressed = [this, action] { press(action); };
        row_->addWidget(new kit::MyButton(fields, &store_, this), 1);
    };
    switch (kind_) {
    case sync::SyncListKind::Import:
        add(kit::ButtonVariant::Filled, countedLabel(kImportAll, kImport, ticked, shown), Import);
        break;
    case sync::SyncListKind::Update:
        add(kit::ButtonVariant::Filled, countedLabel(kUpdateAll, kUpdate, ticked, shown), Update);
        break;
    case sync::SyncListKind::Shared:
        add(kit::ButtonVariant::Outlined, countedLabel(kDenyAll, kDeny, ticked, shown), Reject);
        add(kit::ButtonVariant::Filled, countedLabel(kAcceptAll, kAccept, ticked, shown), Accept);
        break;
    case sync::SyncListKind::Invalid:
        add(kit::ButtonVariant::Filled, countedLabel(kDeleteAll, kDelete, ticked, shown), Delete);
        break;
    }
}

void BottomAppBarSynchronization::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), style::neutral11);
    painter.fillRect(QRect(0, 0, width(), 1), style::neutral7);
}

void BottomAppBarSynchronization::press(int action) {
    // One press acts once: a second one while the action runs (or input is blocked) does nothing.
    if (running_ || store_.read(cells::isAbsorbingSync)) return;
    running_ = true;
    Ending ending{this, ui::AppHost::of(this), ui::Navigator::of(this), &store_, kind_};
    const int total = sync::tickedCount(store_, kind_);
    QPointer<BottomAppBarSynchronization> self = this;
    detached(runAndEnd(self, runAction(ending, action, total, sync::tickedDocNums(store_, kind_), maxAppThreads_)));
}

namespace {
const bool registered = [] {
    kit::featureServices().synchronizationBar = [](int kind, QWidget* parent, state::Store& store) -> QWidget* {
        return new BottomAppBarSynchronization(kind, store, parent);
    };
    return true;
}();
}  // namespace

}  // namespace tw
