#include "toolkit/layer_cover.h"

#include <algorithm>

namespace tw::ui {

namespace {
// How many focus proxies stand behind the widget, one behind the other.
int proxyChain(const QWidget* widget) {
    int length = 0;
    for (const QWidget* proxy = widget->focusProxy(); proxy && length < 16; proxy = proxy->focusProxy()) ++length;
    return length;
}
}  // namespace

LayerCover::LayerCover(QWidget* layer, QWidget* focus)
    : layer_(layer),
      focus_(focus && layer->isAncestorOf(focus) ? focus : nullptr),
      wasHidden_(layer->isHidden()),
      wasDisabled_(layer->testAttribute(Qt::WA_ForceDisabled)) {
    // All policies are read before any is set: setting an owner's also sets its proxy's.
    const QList<QWidget*> widgets = layer->findChildren<QWidget*>();
    policies_.reserve(size_t(widgets.size()) + 1);
    policies_.emplace_back(layer, layer->focusPolicy());
    for (QWidget* widget : widgets) policies_.emplace_back(widget, widget->focusPolicy());
    std::stable_sort(policies_.begin(), policies_.end(),
                     [](const auto& a, const auto& b) { return proxyChain(a.first) > proxyChain(b.first); });
    for (const auto& [widget, policy] : policies_)
        if (policy != Qt::NoFocus) widget->setFocusPolicy(Qt::NoFocus);
    if (!wasDisabled_) layer->setEnabled(false);
    if (!wasHidden_) layer->hide();
}

LayerCover::~LayerCover() {
    if (!layer_) return;
    for (const auto& [widget, policy] : policies_)
        if (widget) widget->setFocusPolicy(policy);
    if (!wasDisabled_) layer_->setEnabled(true);
    if (!wasHidden_) layer_->show();
    // Back where the user was, unless something that shows took the focus meanwhile.
    QWidget* now = layer_->window()->focusWidget();
    const bool focusLost = !now || !now->isVisible() || !now->isEnabled();
    if (focusLost && focus_ && focus_->isVisible() && focus_->isEnabled()) focus_->setFocus(Qt::OtherFocusReason);
}

void LayerCover::setDrawable(bool drawable) {
    if (layer_ && !wasDisabled_) layer_->setEnabled(drawable);
}

}  // namespace tw::ui
