#include "UI/navigationDrawer/settings/leave_settings_page.h"

#include "l10n/app_localizations.h"
#include "l10n/settings_texts.h"
#include "state/global_cells.h"
#include "utils/console.h"
#include "view_model/bottomNavigation/back_step.h"
#include "view_model/bottomNavigation/bottom_nav_model_imp.h"

#include "toolkit/navigator.h"

namespace tw::settings {

void leaveSettingsPage(state::Store& store, TitleAfterLeaving title) {
    lowerLayerOnBack(store, store.read(cells::appLayer));
    BottomNavModelImp navigation;
    if (title == TitleAfterLeaving::Settings)
        navigation.setTitle(store, AppLocalizations::of().text(l10n::settings::kSettingsTitle));
    const QString oldTitle = store.read(cells::oldNavbarTitle);
    console::printLine(QStringLiteral("POP : Old nav bar title: ") + oldTitle);
    console::printLine(QStringLiteral("POP : Current nav bar title: ") + store.read(cells::navbarTitle));
    if (title == TitleAfterLeaving::Old) navigation.setTitle(store, oldTitle);
}

void interceptBack(QWidget* page, state::Store& store, TitleAfterLeaving title) {
    ui::setBackHandler(page, [&store, title] {
        leaveSettingsPage(store, title);
        return true;
    });
}

}  // namespace tw::settings
