// The "Gestão de documentos" screen that the side menu opens: the shell's app bar above a page
// stack of its own, whose first page is the hub; the hub's tiles open their lists on it. Its back
// handler puts the title and layer back and empties the four lists, then closes the open list,
// or the screen when the hub is on show. It takes no input while a synchronisation runs.
#pragma once

#include "state/store.h"

#include <QWidget>

namespace tw {
class NavBar;
namespace ui {
class Navigator;
}
}  // namespace tw

namespace tw::sync_hub {

class Synchronization;

class BottomNavSynchronizationScreen : public QWidget {
    Q_OBJECT
public:
    explicit BottomNavSynchronizationScreen(state::Store& store, QWidget* parent = nullptr);

    NavBar* navBar() const { return navBar_; }
    ui::Navigator* pages() const { return pages_; }
    Synchronization* hub() const { return hub_; }

private:
    bool onBack();
    void clearLists();

    state::Store& store_;
    NavBar* navBar_;
    ui::Navigator* pages_;
    Synchronization* hub_;
};

}  // namespace tw::sync_hub
