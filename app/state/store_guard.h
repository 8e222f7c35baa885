// A restart of the interface root (a change of language, the expired-authorisation sheet) replaces
// its store while coroutines started for the old one still wait. A coroutine that touches a store
// after a co_await takes a guard before its first wait and stops, touching nothing, once the guard
// is null:
//   const state::StoreGuard alive(&store);
//   Rows rows = co_await query;
//   if (!alive) co_return;
#pragma once

#include "state/store.h"

#include <QPointer>

namespace tw::state {

using StoreGuard = QPointer<Store>;

}  // namespace tw::state
