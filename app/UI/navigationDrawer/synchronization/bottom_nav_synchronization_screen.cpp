#include "UI/navigationDrawer/synchronization/bottom_nav_synchronization_screen.h"

#include "UI/bottomNavigation/nav_bar.h"
#include "UI/navigationDrawer/synchronization/synchronization.h"
#include "UI/root/screen_registry.h"
#include "l10n/shell_texts.h"
#include "state/global_cells.h"
#include "style/general_style.h"
#include "toolkit/navigator.h"
#include "ui_items/look.h"
#include "utils/console.h"
#include "view_model/bottomNavigation/bottom_nav_model_imp.h"
#include "view_model/synchronization/documents_import_imp.h"
#include "view_model/synchronization/documents_invalid_imp.h"
#include "view_model/synchronization/documents_shared_imp.h"
#include "view_model/synchronization/documents_update_imp.h"

#include <QVBoxLayout>

namespace tw::sync_hub {

namespace {
const screens::Attachment attachSynchronization{screens::kSynchronization, [](state::Store& store) -> QWidget* {
                                                    return new BottomNavSynchronizationScreen(store);
                                                }};
}  // namespace

BottomNavSynchronizationScreen::BottomNavSynchronizationScreen(state::Store& store, QWidget* parent)
    : QWidget(parent),
      store_(store),
      navBar_(new NavBar(store, {}, this)),
      pages_(new ui::Navigator(this)),
      hub_(new Synchronization(store)) {
    setObjectName(QStringLiteral("BottomNavSynchronizationScreen"));
    style::fillBackground(this, style::neutral10);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(navBar_);
    column->addWidget(pages_, 1);
    pages_->setObjectName(QStringLiteral("synchronizationPages"));
    pages_->push(hub_, ui::Transition::None);

    auto absorb = [this] { setEnabled(!store_.read(cells::isAbsorbingSync)); };
    store.watch(cells::isAbsorbingSync, this, absorb);
    absorb();
    ui::setBackHandler(this, [this] { return onBack(); });
}

bool BottomNavSynchronizationScreen::onBack() {
    if (store_.read(cells::isAbsorbingSync)) return false;
    console::printLine(QStringLiteral("Entrou"));
    BottomNavModelImp navigation;
    const int layer = store_.read(cells::appLayer);
    const QString oldTitle = store_.read(cells::oldNavbarTitle);
    const QString title = store_.read(cells::navbarTitle);
    if (layer > 0) {
        navigation.decrementAppLayer(store_);
        console::printLine(QStringLiteral("App layer : ") + QString::number(layer));
    }
    console::printLine(QStringLiteral("POP : Old nav bar title: ") + oldTitle);
    console::printLine(QStringLiteral("POP : Current nav bar title: ") + title);
    // Still above the shell: one of the hub's lists was open.
    if (store_.read(cells::appLayer) > 0) navigation.setTitle(store_, kit::text(l10n::shell::documentManagement));
    else navigation.setTitle(store_, oldTitle);
    clearLists();
    if (pages_->canPop()) {
        pages_->pop();
        return false;
    }
    return true;
}

void BottomNavSynchronizationScreen::clearLists() {
    DocumentsImportImp imports;
    DocumentsUpdateImp updates;
    DocumentsSharedImp shared;
    DocumentsInvalidImp expired;
    imports.clearImportLists(store_);
    updates.clearUpdateLists(store_);
    shared.clearSharedLists(store_);
    expired.clearInvalidLists(store_);
    auto clearTicks = [this](auto& model) {
        if (!store_.read(*model.binding().ticked)->empty()) model.clearAllItemsChecked(store_);
    };
    clearTicks(imports);
    clearTicks(updates);
    clearTicks(shared);
    clearTicks(expired);
}

}  // namespace tw::sync_hub
