#include "toolkit/app_host.h"

#include "toolkit/accessibility.h"
#include "toolkit/loader_overlay.h"
#include "toolkit/popup.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QResizeEvent>

#include <algorithm>

namespace tw::ui {

namespace {
std::vector<QPointer<AppHost>>& liveHosts() {
    static std::vector<QPointer<AppHost>> hosts;
    return hosts;
}
}  // namespace

AppHost::AppHost(QWidget* parent) : QWidget(parent), navigator_(new Navigator(this)), loader_(new LoaderOverlay(this)) {
    installScrollAreaAccessibility();
    loader_->hide();
    liveHosts().emplace_back(this);
    qApp->installEventFilter(this);
}

AppHost::~AppHost() {
    auto& hosts = liveHosts();
    hosts.erase(std::remove_if(hosts.begin(), hosts.end(), [this](const auto& h) { return !h || h == this; }),
                hosts.end());
}

AppHost* AppHost::of(const QWidget* widget) {
    for (const QWidget* w = widget; w; w = w->parentWidget())
        if (auto* host = qobject_cast<AppHost*>(const_cast<QWidget*>(w))) return host;
    return nullptr;
}

AppHost* AppHost::current() {
    auto& hosts = liveHosts();
    for (auto it = hosts.rbegin(); it != hosts.rend(); ++it)
        if (*it) return *it;
    return nullptr;
}

bool AppHost::handleBack() {
    if (loader_->isShowing()) return true;
    if (Popup* popup = topPopup()) {
        if (popup->closesOnBack()) popup->dismiss();
        return true;
    }
    return navigator_->maybePop();
}

void AppHost::addPopup(Popup* popup) {
    popups_.emplace_back(popup);
    popup->setGeometry(rect());
    popup->show();
    popup->raise();
    raiseTopLayers();
    // The keyboard and the screen reader go to the popup: its first control takes the focus.
    const QList<QWidget*> stops = tabStopsIn(popup->panel());
    if (!stops.isEmpty()) stops.first()->setFocus(Qt::PopupFocusReason);
    else popup->panel()->setFocus(Qt::PopupFocusReason);
    announce(popup->panel());
}

Popup* AppHost::topPopup() const {
    for (auto it = popups_.rbegin(); it != popups_.rend(); ++it)
        if (*it && !(*it)->isHidden()) return *it;
    return nullptr;
}

int AppHost::popupCount() const {
    return int(std::count_if(popups_.begin(), popups_.end(), [](const auto& p) { return p && !p->isHidden(); }));
}

void AppHost::raiseTopLayers() {
    if (snackBar_) snackBar_->raise();
    loader_->raise();
}

void AppHost::setSnackBar(QWidget* snackBar) {
    if (snackBar_) snackBar_->deleteLater();
    snackBar_ = snackBar;
    snackBar->setParent(this);
    layoutSnackBar();
    snackBar->show();
    raiseTopLayers();
}

void AppHost::layoutSnackBar() {
    if (!snackBar_) return;
    const int height =
        snackBar_->heightForWidth(width()) > 0 ? snackBar_->heightForWidth(width()) : snackBar_->sizeHint().height();
    snackBar_->setGeometry(0, this->height() - height, width(), height);
}

void AppHost::resizeEvent(QResizeEvent* event) {
    const QRect area(QPoint(), event->size());
    navigator_->setGeometry(area);
    loader_->setGeometry(area);
    for (auto& popup : popups_)
        if (popup) popup->setGeometry(area);
    layoutSnackBar();
}

bool AppHost::isInMyWindow(QObject* object) const {
    auto* widget = qobject_cast<QWidget*>(object);
    return widget && widget->window() == window() && isVisible();
}

bool AppHost::isBackEvent(QEvent* event) const {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier) return true;
        return key->key() == Qt::Key_Left && key->modifiers() == Qt::AltModifier;
    }
    if (event->type() == QEvent::MouseButtonPress) return static_cast<QMouseEvent*>(event)->button() == Qt::BackButton;
    return false;
}

bool AppHost::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    const bool input = type == QEvent::KeyPress || type == QEvent::KeyRelease || type == QEvent::ShortcutOverride ||
                       type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease ||
                       type == QEvent::MouseButtonDblClick || type == QEvent::Wheel;
    if (!input || !isInMyWindow(watched)) return false;
    if (isBackEvent(event)) {
        handleBack();
        return true;
    }
    if (type == QEvent::KeyPress && !loader_->isShowing() && moveFocusInTopPopup(static_cast<QKeyEvent*>(event)))
        return true;
    // While the loader shows, the interface takes no input: the overlay itself takes the pointer,
    // and keys are dropped here.
    if (loader_->isShowing() &&
        (type == QEvent::KeyPress || type == QEvent::KeyRelease || type == QEvent::ShortcutOverride))
        return true;
    return false;
}

bool AppHost::moveFocusInTopPopup(QKeyEvent* key) {
    const bool forward = key->key() == Qt::Key_Tab && !(key->modifiers() & ~Qt::KeypadModifier);
    const bool backward =
        key->key() == Qt::Key_Backtab || (key->key() == Qt::Key_Tab && key->modifiers() == Qt::ShiftModifier);
    Popup* popup = topPopup();
    if ((!forward && !backward) || !popup) return false;
    // Tab goes round the controls of the top popup only: what lies under its barrier takes no input.
    const QList<QWidget*> stops = tabStopsIn(popup->panel());
    if (stops.isEmpty()) return true;
    const qsizetype at = stops.indexOf(window()->focusWidget());
    const qsizetype next =
        at < 0 ? (forward ? 0 : stops.size() - 1) : (at + (forward ? 1 : stops.size() - 1)) % stops.size();
    stops[next]->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

}  // namespace tw::ui
