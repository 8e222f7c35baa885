#include "UI/root/screen_registry.h"

#include "UI/bottomNavigation/nav_bar.h"
#include "state/global_cells.h"
#include "style/general_style.h"
#include "utils/console.h"
#include "view_model/bottomNavigation/bottom_nav_model_imp.h"

#include "toolkit/navigator.h"

#include <QVBoxLayout>

#include <map>

namespace tw::screens {

namespace {
std::map<QString, Factory>& factories() {
    static std::map<QString, Factory> byName;
    return byName;
}

// Screens pushed above the shell, with their own bar and the usual way back.
bool isPushedScreen(const QString& name) {
    for (const char* pushed :
         {kNotifications, kSynchronization, kThirdPartyDocuments, kShipCommunications, kSettings, kHelp})
        if (name == QLatin1String(pushed)) return true;
    return false;
}

// The stand-in of a screen that has not been attached: an empty page, under a bar with a way
// back when the screen is pushed above the shell.
QWidget* placeholder(const QString& name, state::Store& store) {
    auto* page = new QWidget;
    page->setObjectName(name);
    style::fillBackground(page, style::neutral10);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    if (isPushedScreen(name)) {
        layout->addWidget(new NavBar(store, {}, page));
        ui::setBackHandler(page, [&store] {
            console::printLine(QStringLiteral("Entrou"));
            BottomNavModelImp navigation;
            if (store.read(cells::appLayer) > 0) navigation.decrementAppLayer(store);
            navigation.setTitle(store, store.read(cells::oldNavbarTitle));
            return true;
        });
    }
    layout->addStretch();
    return page;
}
}  // namespace

void attach(const QString& name, Factory factory) { factories()[name] = std::move(factory); }

bool isAttached(const QString& name) { return factories().count(name) != 0; }

QWidget* build(const QString& name, state::Store& store) {
    auto found = factories().find(name);
    if (found == factories().end()) return placeholder(name, store);
    // Routes, tabs and tests find a screen by the name it was attached under.
    QWidget* screen = found->second(store);
    if (screen->objectName().isEmpty()) screen->setObjectName(name);
    return screen;
}

}  // namespace tw::screens
