// A layer of an AppHost (its root page stack, or the panel of a popup) lying under the top popup.
// The barrier only draws over it, so the layer itself is taken out of reach while it is covered:
// hidden (assistive technology reads it as not showing), disabled (its controls refuse their
// accessible actions, which Qt checks against the enabled state alone) and without focus policy
// (nothing in it is reported as focusable). Whoever draws the layer's look under the barrier
// takes a picture of it first (see Popup::setBackdrop).
//
//   auto cover = std::make_unique<tw::ui::LayerCover>(navigator, focusBeforeThePopup);
//   cover.reset();   // everything given back as it was; the focus back where it was
#pragma once

#include <QPointer>
#include <QWidget>

#include <utility>
#include <vector>

namespace tw::ui {

class LayerCover {
public:
    // focus: the widget that had the focus before the popup took it; given it back on uncovering
    // when it lies in this layer.
    LayerCover(QWidget* layer, QWidget* focus);
    ~LayerCover();
    LayerCover(const LayerCover&) = delete;
    LayerCover& operator=(const LayerCover&) = delete;

    QWidget* layer() const { return layer_; }
    // Enabled again for the time of a picture, so that it is drawn as it looks uncovered.
    void setDrawable(bool drawable);
    // Gives nothing back: the layer is being destroyed with its host.
    void forget() { layer_ = nullptr; }

private:
    QPointer<QWidget> layer_;
    QPointer<QWidget> focus_;
    bool wasHidden_;
    bool wasDisabled_;
    // Each widget's own policy. Setting a widget's policy also sets its focus proxy's (a scroll
    // area's viewport passes its focus to the area), so the widgets with a proxy come first and
    // each proxy's own policy is set after theirs.
    std::vector<std::pair<QPointer<QWidget>, Qt::FocusPolicy>> policies_;
};

}  // namespace tw::ui
