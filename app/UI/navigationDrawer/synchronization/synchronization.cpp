#include "UI/navigationDrawer/synchronization/synchronization.h"

#include "UI/navigationDrawer/synchronization/sync_trigger.h"
#include "UI/navigationDrawer/synchronization/synchronization_item_phone.h"
#include "UI/navigationDrawer/synchronization/synchronization_lists.h"
#include "l10n/sync_hub_texts.h"
#include "state/global_cells.h"
#include "state/synchronization_cells.h"
#include "toolkit/navigator.h"
#include "ui_items/basics/my_button.h"
#include "ui_items/basics/my_label.h"
#include "ui_items/look.h"
#include "utils/console.h"
#include "utils/detached.h"
#include "view_model/bottomNavigation/bottom_nav_model_imp.h"
#include "view_model/synchronization/synchronization_view_model.h"

#include <QGridLayout>
#include <QVBoxLayout>

namespace tw::sync_hub {

namespace texts = l10n::sync_hub;

namespace {

// What each route opens: its list (by screen number), the title it opens under, and whether
// input waits for the list's first load.
struct TileRoute {
    const QString& name;
    int screen;
    l10n::TextPair title;
    bool blocksInput;
};

const TileRoute* routeNamed(const QString& name) {
    static const TileRoute routes[] = {{kRouteImport, 7, texts::kImportTitle, true},
                                       {kRouteUpdate, 8, texts::kUpdateTitle, true},
                                       {kRouteShared, 9, texts::kShareTitle, true},
                                       {kRouteExpired, 10, texts::kInvalidTitle, false}};
    for (const TileRoute& route : routes)
        if (route.name == name) return &route;
    return nullptr;
}

}  // namespace

void tapSynchronizationTile(QWidget* tile, state::Store& store, const QString& routeName) {
    if (store.read(cells::isAbsorbingSync)) return;
    // A tile acts only while the hub is the page on show, so that a second tap before the list
    // shows opens nothing more.
    ui::Navigator* pages = ui::Navigator::of(tile);
    if (!pages || !pages->top() || !pages->top()->isAncestorOf(tile)) return;

    SynchronizationViewModelImp().setHamburgerRoute(store, routeName);
    const TileRoute* route = routeNamed(store.read(cells::hamburgerRoute));
    if (!route) {
        console::printLine(QStringLiteral("dentro do vazio"));
        return;
    }
    BottomNavModelImp navigation;
    navigation.setTitle(store, kit::text(route->title));
    navigation.incrementAppLayer(store);
    if (route->blocksInput) BottomNavSynchronizationModelImp().modifyAbsorbing(store);
    pages->push(synchronizationList(route->screen, store));
}

Synchronization::Synchronization(state::Store& store, QWidget* parent)
    : QWidget(parent),
      store_(store),
      lastSyncLabel_(new kit::MyLabel(
          {.textAlign = Qt::AlignRight, .color = style::neutral5, .fontSize = 11, .fontFamily = kit::kMedium})),
      lastSyncValue_(new kit::MyLabel(
          {.textAlign = Qt::AlignRight, .color = style::neutral4, .fontSize = 14, .fontFamily = kit::kSemiBold})),
      synchronize_(nullptr) {
    setObjectName(QStringLiteral("Synchronization"));
    style::fillBackground(this, style::neutral10);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(kit::px(16), kit::px(16), kit::px(16), kit::px(16));
    column->setSpacing(kit::px(8));

    auto* grid = new QGridLayout;
    grid->setSpacing(kit::px(12));
    const int counts[] = {
        store.read(cells::numberOfDocumentsImportedSync), store.read(cells::numberOfDocumentsUpdateSync),
        store.read(cells::numberOfDocumentsSharedSync), store.read(cells::numberOfDocumentsInvalidSync)};
    const kit::Icon icons[] = {kit::Icon::Import, kit::Icon::Refresh, kit::Icon::Group, kit::Icon::Warning};
    const l10n::TextPair titles[] = {texts::kImportDocuments, texts::kUpdateDocuments, texts::kDocumentSharing,
                                     texts::kInvalidDocuments};
    const QString* routes[] = {&kRouteImport, &kRouteUpdate, &kRouteShared, &kRouteExpired};
    for (int place = 0; place < 4; ++place) {
        tiles_[size_t(place)] =
            new Synchronization_Item_Phone(icons[place], titles[place], counts[place], *routes[place], store, this);
        grid->addWidget(tiles_[size_t(place)], place / 2, place % 2);
    }
    column->addLayout(grid);
    column->addStretch(1);
    column->addWidget(lastSyncLabel_);
    column->addWidget(lastSyncValue_);
    column->addSpacing(kit::px(8));
    retranslate();

    for (const auto* count : {&cells::numberOfDocumentsImportedSync, &cells::numberOfDocumentsUpdateSync,
                              &cells::numberOfDocumentsSharedSync, &cells::numberOfDocumentsInvalidSync})
        store.watch(*count, this, [this] { showCounts(); });
    store.watch(cells::formattedDate, this, [this] { showLastSync(); });
    store.watch(cells::formattedTime, this, [this] { showLastSync(); });
    auto absorb = [this] { setEnabled(!store_.read(cells::isAbsorbingSync)); };
    store.watch(cells::isAbsorbingSync, this, absorb);
    absorb();
    connect(&LanguageState::instance(), &LanguageState::changed, this, &Synchronization::retranslate);
}

void Synchronization::showCounts() {
    tiles_[0]->setCount(store_.read(cells::numberOfDocumentsImportedSync));
    tiles_[1]->setCount(store_.read(cells::numberOfDocumentsUpdateSync));
    tiles_[2]->setCount(store_.read(cells::numberOfDocumentsSharedSync));
    tiles_[3]->setCount(store_.read(cells::numberOfDocumentsInvalidSync));
}

void Synchronization::showLastSync() {
    const QString date = store_.read(cells::formattedDate);
    const bool shown = !date.isEmpty();
    lastSyncLabel_->setText(shown ? kit::text(texts::kLastSynchronization).toUpper() : QString());
    lastSyncValue_->setText(shown ? date + QStringLiteral(" | ") + store_.read(cells::formattedTime) : QString());
}

void Synchronization::retranslate() {
    showLastSync();
    // The button's label is fixed when it is made: a new one in the language in force.
    auto* button = new kit::MyButton({.variant = kit::ButtonVariant::Filled,
                                      .text = kit::text(texts::kSynchronize).toUpper(),
                                      .onPressed = [this] { synchronize(); }},
                                     &store_, this);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    if (synchronize_) {
        delete layout()->replaceWidget(synchronize_, button);
        synchronize_->deleteLater();
    } else {
        layout()->addWidget(button);
    }
    synchronize_ = button;
}

void Synchronization::synchronize() {
    if (store_.read(cells::isAbsorbingSync)) return;
    detached(runSyncPass(this, store_));
}

}  // namespace tw::sync_hub
