#include "view_model/synchronization/synchronization_bar_model.h"

#include "data_ref/reject_document_share_ref.h"
#include "l10n/shell_texts.h"
#include "state/all_cells.h"
#include "ui_items/look.h"
#include "utils/console.h"
#include "view_model/bottomNavigation/bottom_nav_model_imp.h"
#include "view_model/synchronization/documents_import_imp.h"
#include "view_model/synchronization/documents_invalid_imp.h"
#include "view_model/synchronization/documents_shared_imp.h"
#include "view_model/synchronization/documents_update_imp.h"
#include "view_model/synchronization/synchronization_view_model.h"

namespace tw::sync {

namespace {

template <typename F>
auto withList(SyncListKind kind, F&& f) {
    switch (kind) {
    case SyncListKind::Import: return f(cells::listItemsCheckedDocumentsImport, cells::tempListDocumentsImport);
    case SyncListKind::Update: return f(cells::listItemsCheckedDocumentsUpdate, cells::tempListDocumentsUpdate);
    case SyncListKind::Shared: return f(cells::listItemsCheckedDocumentsShared, cells::tempListDocumentsShared);
    default: return f(cells::listItemsCheckedDocumentsInvalid, cells::tempListDocumentsInvalid);
    }
}

}  // namespace

PipelineMode modeOfKind(SyncListKind kind) {
    return kind == SyncListKind::Update   ? PipelineMode::Update
           : kind == SyncListKind::Shared ? PipelineMode::Shared
                                          : PipelineMode::Import;
}

int tickedCount(state::Store& ref, SyncListKind kind) {
    return withList(kind, [&](const auto& ticked, const auto&) { return int(ref.read(ticked)->size()); });
}

int shownCount(state::Store& ref, SyncListKind kind) {
    return withList(kind, [&](const auto&, const auto& shown) { return int(ref.read(shown)->size()); });
}

QStringList tickedDocNums(state::Store& ref, SyncListKind kind) {
    QStringList numbers;
    if (kind == SyncListKind::Invalid) return numbers;
    withList(kind, [&](const auto& ticked, const auto&) {
        for (const auto& row : *ref.read(ticked)) numbers << row->docNum;
        return 0;
    });
    return numbers;
}

void resetListState(state::Store& ref, SyncListKind kind) {
    BottomNavSynchronizationModelImp().modifyAbsorbing(ref);
    BottomNavModelImp().decrementAppLayer(ref);
    BottomNavModelImp().setTitle(ref, kit::text(l10n::shell::documentManagement));
    switch (kind) {
    case SyncListKind::Import: {
        DocumentsImportImp model;
        model.clearAllItemsChecked(ref);
        model.resetNumberOfDocumentsImported(ref);
        model.clearImportLists(ref);
        break;
    }
    case SyncListKind::Update: {
        DocumentsUpdateImp model;
        model.clearAllItemsChecked(ref);
        model.resetNumberOfDocumentsUpdated(ref);
        model.clearUpdateLists(ref);
        break;
    }
    case SyncListKind::Shared: {
        DocumentsSharedImp model;
        model.clearAllItemsChecked(ref);
        model.resetNumberOfDocumentsShared(ref);
        model.clearSharedLists(ref);
        break;
    }
    default: {
        DocumentsInvalidImp model;
        model.clearAllItemsChecked(ref);
        model.resetNumberOfDocumentsInvalid(ref);
        model.clearInvalidLists(ref);
        break;
    }
    }
}

void lowerHubCount(state::Store& ref, SyncListKind kind, int done) {
    SynchronizationViewModelImp hub;
    switch (kind) {
    case SyncListKind::Import:
        hub.setNumberOfDocumentsToImport(ref, ref.read(cells::numberOfDocumentsImportedSync) - done);
        break;
    case SyncListKind::Update:
        hub.setNumberOfDocumentsToUpdate(ref, ref.read(cells::numberOfDocumentsUpdateSync) - done);
        break;
    case SyncListKind::Shared:
        hub.setNumberOfDocumentsShared(ref, ref.read(cells::numberOfDocumentsSharedSync) - done);
        break;
    default: hub.setNumberOfDocumentsInvalid(ref, ref.read(cells::numberOfDocumentsInvalidSync) - done); break;
    }
}

QCoro::Task<> rejectCheckedDocuments(QPointer<QObject> context, state::Store& ref) {
    QList<qint64> ids;
    for (const auto& row : *ref.read(cells::listItemsCheckedDocumentsShared)) ids << row->docId;
    QPointer<state::Store> store = &ref;
    for (int i = 0; i < ids.size(); ++i) {
        if (!store) co_return;
        DocumentsSharedImp().incrementNumberOfDocumentsShared(ref);
        DocumentShareKeyObject key;
        key.docId = ids[i];
        auto rejecting = rejectDocumentShare(context, key);
        co_await std::move(rejecting);
        console::printLine(QStringLiteral("-------------- reject document [") + QString::number(i) +
                           QStringLiteral("]"));
    }
}

}  // namespace tw::sync
