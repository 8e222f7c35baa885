#include "UI/bottomNavigation/bottom_nav_screen.h"

#include "UI/bottomNavigation/nav_bar.h"
#include "UI/bottomNavigation/tab_bar.h"
#include "UI/bottomNavigation/tabs.h"
#include "UI/navigationDrawer/navigation_drawer.h"
#include "l10n/app_localizations.h"
#include "style/general_style.h"
#include "ui_items/lists/list_binding.h"
#include "ui_items/lists/list_screen.h"
#include "utils/console.h"
#include "view_model/bottomNavigation/bottom_nav_model_imp.h"

#include "toolkit/navigator.h"

#include <QResizeEvent>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace tw {

BottomNavScreen::BottomNavScreen(state::Store& store, QWidget* parent)
    : QWidget(parent),
      store_(store),
      navBar_(new NavBar(
          store, [this] { openDrawer(); }, this)),
      stack_(new QStackedWidget(this)),
      tabBar_(new TabBar(this)),
      drawer_(new NavigationDrawer(store, this)) {
    setObjectName(QStringLiteral("BottomNavScreen"));
    style::fillBackground(this, style::neutral10);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(navBar_);
    layout->addWidget(stack_, 1);
    layout->addWidget(tabBar_);
    for (int index = 0; index < kTabCount; ++index) {
        auto* navigator = new ui::Navigator;
        navigator->setObjectName(QStringLiteral("tab%1").arg(index));
        navigator->push(screens::build(QLatin1String(kTabs[size_t(index)].screen), store), ui::Transition::None);
        stack_->addWidget(navigator);
        tabs_[size_t(index)] = navigator;
    }
    drawer_->hide();
    drawer_->installEventFilter(this);

    connect(tabBar_, &TabBar::tapped, this, [this](int index) {
        // Taps act only while the second bar flag holds its initial true.
        if (store_.read(cells::isSecondBottNavHidden)) selectTab(index);
    });
    store.watch(cells::isBottNavHidden, this, [this] { showContent(); });
    showContent();
    connect(&LanguageState::instance(), &LanguageState::changed, tabBar_, &TabBar::retranslate);
    ui::setBackHandler(this, [this] { return onBack(); });
    afterTabShown(0);
}

int BottomNavScreen::currentIndex() const { return stack_->currentIndex(); }

void BottomNavScreen::selectTab(int index) {
    if (index < 0 || index >= kTabCount || index == currentIndex()) return;
    stack_->setCurrentIndex(index);
    tabBar_->setCurrentIndex(index);
    afterTabShown(index);
}

void BottomNavScreen::afterTabShown(int index) {
    // After the frame that shows the tab: the shell's layer follows the tab's own stack.
    QTimer::singleShot(0, this, [this, index] {
        BottomNavModelImp navigation;
        navigation.setAppLayer(store_, 0);
        const int tabLayer = store_.read(*kTabs[size_t(index)].layer);
        if (tabLayer != store_.read(cells::appLayer)) navigation.setAppLayer(store_, tabLayer);
        navigation.setTitle(store_, AppLocalizations::of().text(kTabs[size_t(index)].title));
    });
    console::printLine(QStringLiteral("Bottom nav index: ") + QString::number(index));
}

void BottomNavScreen::openDrawer() {
    drawer_->setGeometry(rect());
    drawer_->show();
    drawer_->raise();
    focusDrawer();
}

void BottomNavScreen::focusDrawer() {
    // The keyboard stays in the open menu: on its last focused entry, else its first control,
    // never on a hidden control of the shell under it.
    QWidget* last = drawer_->focusWidget();
    (last && last->isVisible() ? last : drawer_->closeButton())->setFocus(Qt::OtherFocusReason);
}

void BottomNavScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Back from a screen that an entry of the open menu pushed: the focus left with that screen.
    if (!drawer_->isHidden() && !drawer_->isAncestorOf(window()->focusWidget())) focusDrawer();
}

void BottomNavScreen::showContent() {
    // The open menu covers the whole shell: what lies under it is hidden, so that assistive
    // technology does not read it as showing, nor does Tab reach it.
    const bool uncovered = drawer_->isHidden();
    navBar_->setVisible(uncovered);
    stack_->setVisible(uncovered);
    tabBar_->setVisible(uncovered && !store_.read(cells::isBottNavHidden));
}

bool BottomNavScreen::eventFilter(QObject* watched, QEvent* event) {
    // Only the menu's own showing and hiding, not the shell's when a page covers it.
    if (watched == drawer_ && (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent))
        showContent();
    return QWidget::eventFilter(watched, event);
}

void BottomNavScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    drawer_->setGeometry(QRect(QPoint(), event->size()));
}

bool BottomNavScreen::onBack() {
    if (drawer_->isVisible()) {
        drawer_->hide();
        return false;
    }
    console::printLine(QStringLiteral("Entrou"));
    if (store_.read(cells::isBottNavHidden)) BottomNavModelImp().modifyBottNavHidden(store_);
    treatAppLayer();
    cleanLists();
    // Then the tab view's own rule.
    ui::Navigator* tab = tabs_[size_t(currentIndex())];
    if (tab->canPop()) {
        tab->pop();
        return false;
    }
    if (currentIndex() != 0) {
        selectTab(0);
        return false;
    }
    return true;
}

void BottomNavScreen::treatAppLayer() {
    BottomNavModelImp navigation;
    const int appLayer = store_.read(cells::appLayer);
    const QString title = store_.read(cells::navbarTitle);
    const QString oldTitle = store_.read(cells::oldNavbarTitle);
    if (appLayer > 0) {
        navigation.decrementAppLayer(store_);
        console::printLine(QStringLiteral("App layer : ") + QString::number(appLayer));
    }
    const TabSpec& tab = kTabs[size_t(currentIndex())];
    if (store_.read(*tab.layer) > 0) {
        navigation.setOldTitle(store_, title);
        (navigation.*tab.lowerLayer)(store_);
    }
    console::printLine(QStringLiteral("POP : Old nav bar title: ") + oldTitle);
    console::printLine(QStringLiteral("POP : Current nav bar title: ") + title);
}

void BottomNavScreen::cleanLists() {
    // The holder's, own, crew member's and ship's documents, in this order; each list's own view
    // model empties its ticked rows.
    for (const int screen :
         {kit::HolderDocumentsList, kit::OwnDocumentsList, kit::CrewMemberDocumentsList, kit::ShipDocumentsList}) {
        kit::withBrowsingList(screen, [this](const kit::BrowsingBinding& list) {
            if (store_.read(*list.ticked)->empty()) return;
            if (auto model = list.model()) model->clearAllItemsChecked(store_);
        });
    }
}

}  // namespace tw
