// The shell's app bar, also used by the screens opened from the side menu: the title, and the
// menu and bell at a root (appLayer below 1) or the back arrow above one. Its buttons are
// disabled while a synchronisation runs (isAbsorbingSync).
#pragma once

#include "state/store.h"

#include <QWidget>

#include <functional>

class QLabel;
class QToolButton;

namespace tw {

namespace state {
class CoalescedUpdate;
}

class NavBar : public QWidget {
    Q_OBJECT
public:
    // openMenu opens the side menu of the page the bar belongs to; may be empty.
    NavBar(state::Store& store, std::function<void()> openMenu, QWidget* parent = nullptr);

    QToolButton* leadingButton() const { return leading_; }
    QToolButton* bellButton() const { return bell_; }
    QLabel* titleLabel() const { return title_; }

private:
    void redraw();
    void followInputBlock();
    void onLeading();
    void onBell();

    state::Store& store_;
    std::function<void()> openMenu_;
    QToolButton* leading_;
    QLabel* title_;
    QToolButton* bell_;
    state::CoalescedUpdate* update_;
    // As read at the last redraw, like the console lines of the menu button expect.
    QString shownTitle_;
    QString shownOldTitle_;
    bool atRoot_ = true;
};

// The bar of single pushed screens: a back arrow that pops the top page, and the title.
class NavBarOneScreen : public QWidget {
    Q_OBJECT
public:
    explicit NavBarOneScreen(state::Store& store, QWidget* parent = nullptr);

private:
    QLabel* title_;
};

}  // namespace tw
