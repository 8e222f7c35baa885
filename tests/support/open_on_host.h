// Opens a screen as the first page of a host and waits until it has loaded what it shows.
// Header only: the screens are the application library's.
#pragma once

#include "toolkit/app_host.h"
#include "toolkit/navigator.h"

#include <QTest>

#include <utility>

namespace tw::test {

// A new Screen(arguments...) pushed without a transition; null when it is still loading after ten
// seconds. The host's size and whether it is shown are the caller's.
template <typename Screen, typename... Arguments>
Screen* openOnHost(ui::AppHost& host, Arguments&&... arguments) {
    auto* screen = new Screen(std::forward<Arguments>(arguments)...);
    host.navigator()->push(screen, ui::Transition::None);
    return QTest::qWaitFor([&] { return !screen->isLoading(); }, 10000) ? screen : nullptr;
}

}  // namespace tw::test
