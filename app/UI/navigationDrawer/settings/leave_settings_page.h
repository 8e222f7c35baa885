// The back step shared by Settings, its three setting screens and Help: lower the navigation
// layer (never below 0) and put back the title of the page underneath.
#pragma once

#include "state/store.h"

class QWidget;

namespace tw::settings {

enum class TitleAfterLeaving {
    Old,       // the title stored when the side menu was opened (Settings, Help)
    Settings,  // "Configurações"/"Settings" (the screens opened from Settings)
};

void leaveSettingsPage(state::Store& store, TitleAfterLeaving title);

// Runs leaveSettingsPage on every back action of page (system back and the bar's arrow).
void interceptBack(QWidget* page, state::Store& store, TitleAfterLeaving title);

}  // namespace tw::settings
