// What the synchronisation bar does to the state and the store, by the kind of its list. Holds
// nothing.
#pragma once

#include "state/store.h"
#include "view_model/synchronization/import_pipeline.h"
#include "view_model/synchronization/sync_list_kind.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QStringList>

namespace tw::sync {

// The pipeline mode of the kinds but Invalid (Shared accepts: "shared").
PipelineMode modeOfKind(SyncListKind kind);

// How many rows are ticked and shown in the kind's list.
int tickedCount(state::Store& ref, SyncListKind kind);
int shownCount(state::Store& ref, SyncListKind kind);
// The "docNum" of the ticked rows (none for Invalid), in the order of ticking.
QStringList tickedDocNums(state::Store& ref, SyncListKind kind);

// The end of an action of the kind, once per action: input released, navigation layer lowered,
// the hub's title, and the list's ticks, progress counter and rows emptied.
void resetListState(state::Store& ref, SyncListKind kind);

// The hub's count of the kind lowered by done documents (never below 0).
void lowerHubCount(state::Store& ref, SyncListKind kind, int done);

// Rejects the ticked shared documents one after another, counting each before its call. The first
// failure stops the loop and is thrown; those rejected before it stay rejected.
QCoro::Task<> rejectCheckedDocuments(QPointer<QObject> context, state::Store& ref);

}  // namespace tw::sync
