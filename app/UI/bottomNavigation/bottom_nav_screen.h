// The signed-in shell: NavBar, five tabs each with its own page stack, the tab bar and the side
// menu. The back action (and NavBar's back arrow) runs the shell's back handler, then goes back
// inside the selected tab, else to the first tab, else leaves the shell.
#pragma once

#include "state/store.h"

#include <QWidget>

#include <array>

class QStackedWidget;

namespace tw {

class NavBar;
class NavigationDrawer;
class TabBar;
namespace ui {
class Navigator;
}

class BottomNavScreen : public QWidget {
    Q_OBJECT
public:
    static constexpr int kTabCount = 5;

    explicit BottomNavScreen(state::Store& store, QWidget* parent = nullptr);

    int currentIndex() const;
    void selectTab(int index);
    ui::Navigator* tabNavigator(int index) const { return tabs_[size_t(index)]; }
    TabBar* tabBar() const { return tabBar_; }
    NavBar* navBar() const { return navBar_; }
    NavigationDrawer* drawer() const { return drawer_; }
    void openDrawer();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool onBack();
    void treatAppLayer();
    void cleanLists();
    void afterTabShown(int index);
    void showContent();
    void focusDrawer();

    state::Store& store_;
    NavBar* navBar_;
    QStackedWidget* stack_;
    std::array<ui::Navigator*, kTabCount> tabs_{};
    TabBar* tabBar_;
    NavigationDrawer* drawer_;
};

}  // namespace tw
