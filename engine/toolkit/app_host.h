// The host of a whole interface: the root page stack, the sheets and dialogs drawn over it, the
// snack bar and the loader overlay on top, and the system back action.
//
// Layers, bottom to top: navigator() | popups (sheets, dialogs) | snack bar | loader().
// Under the top popup, the layers are covered (see LayerCover): out of reach of the keyboard, the
// pointer and assistive technology, and drawn from the popup's backdrop, a picture taken as it
// opened (taken again after a resize or a page's fade), so they look as they did. Each is given
// back, with the focus it had, when no popup lies over it any more.
//
// The back action (Esc, Alt+Left, the mouse's Back button, anywhere in the window, or
// handleBack() called by a back arrow):
//   1. nothing while the loader overlay shows;
//   2. else the top popup closes when it closes on back;
//   3. else the root navigator's maybePop(): the top page's back handler decides (a page holding
//      a nested stack delegates to it, so the innermost screen's handler runs).
#pragma once

#include "toolkit/navigator.h"

#include <QPixmap>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <memory>
#include <vector>

class QKeyEvent;

namespace tw::ui {

class LayerCover;
class LoaderOverlay;
class Popup;

class AppHost : public QWidget {
    Q_OBJECT
public:
    explicit AppHost(QWidget* parent = nullptr);
    ~AppHost() override;

    Navigator* navigator() const { return navigator_; }
    LoaderOverlay* loader() const { return loader_; }

    // The host a widget is drawn in (a popup's content included); null outside any host.
    static AppHost* of(const QWidget* widget);
    // The most recently created host that still exists; the reference for scaled sizes.
    static AppHost* current();

    bool handleBack();

    // Popups, bottom to top; used by showSheet() and showDialog().
    void addPopup(Popup* popup);
    Popup* topPopup() const;
    int popupCount() const;
    // Keeps the snack bar and the loader above a new layer.
    void raiseTopLayers();
    void setSnackBar(QWidget* snackBar);
    QWidget* snackBar() const { return snackBar_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool isBackEvent(QEvent* event) const;
    bool moveFocusInTopPopup(QKeyEvent* key);
    bool isInMyWindow(QObject* object) const;
    void layoutSnackBar();
    // Covers what lies under the top popup and gives back what no longer does.
    void coverUnderTopPopup(QWidget* focusBefore);
    // How the layers under popup look, drawn from the popup just below it, else the pages.
    QPixmap drawnUnder(const Popup* popup) const;
    void redrawBackdrops();

    // A popup as long as it lives: dropped from the list as its destruction begins, found by its
    // identity as a QObject, since by then it is no longer a Popup and nothing may read it as one.
    struct PopupEntry {
        const QObject* identity;
        Popup* popup;
    };

    Navigator* navigator_;
    LoaderOverlay* loader_;
    std::vector<PopupEntry> popups_;  // bottom to top, each alive
    QPointer<QWidget> snackBar_;
    std::vector<std::unique_ptr<LayerCover>> covers_;  // bottom to top
    QTimer redraw_;
};

}  // namespace tw::ui
