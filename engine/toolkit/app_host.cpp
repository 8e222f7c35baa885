#include "toolkit/app_host.h"

#include "toolkit/accessibility.h"
#include "toolkit/layer_cover.h"
#include "toolkit/loader_overlay.h"
#include "toolkit/popup.h"

#include <QApplication>
#include <QGraphicsEffect>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>

#include <algorithm>

namespace tw::ui {

namespace {
// A resize comes as a burst of events: the backdrops are drawn again once it has settled.
constexpr int kRedrawAfterResizeMs = 100;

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
    redraw_.setSingleShot(true);
    connect(&redraw_, &QTimer::timeout, this, &AppHost::redrawBackdrops);
}

AppHost::~AppHost() {
    // The layers go with the host: nothing is given back to them, nothing is covered again.
    for (auto& cover : covers_) cover->forget();
    for (const PopupEntry& entry : popups_) disconnect(entry.popup, nullptr, this, nullptr);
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
    const QPointer<QWidget> focusBefore = window()->focusWidget();
    popups_.push_back({popup, popup});
    // A popup deleted without closing gives back what it covered all the same.
    connect(popup, &QObject::destroyed, this, [this](QObject* going) {
        std::erase_if(popups_, [going](const PopupEntry& entry) { return entry.identity == going; });
        // Its controls go only after this: the focus one of them holds is given up now, so that
        // the layer under it takes back the focus it had.
        QWidget* focus = window()->focusWidget();
        for (const QWidget* in = focus; in; in = in->parentWidget())
            if (in == going) {
                focus->clearFocus();
                break;
            }
        coverUnderTopPopup(nullptr);
    });
    popup->setGeometry(rect());
    popup->show();
    popup->raise();
    raiseTopLayers();
    // The keyboard and the screen reader go to the popup: its first control takes the focus.
    const QList<QWidget*> stops = tabStopsIn(popup->panel());
    if (!stops.isEmpty()) stops.first()->setFocus(Qt::PopupFocusReason);
    else popup->panel()->setFocus(Qt::PopupFocusReason);
    // Drawn once the focus has left the layers under it, as they look from then on.
    popup->setBackdrop(drawnUnder(popup));
    coverUnderTopPopup(focusBefore);
    // A page still fading in is drawn again once its fade is over.
    if (!navigator_->findChildren<QGraphicsEffect*>().isEmpty()) redraw_.start(kRouteFadeMs + kRedrawAfterResizeMs);
    announce(popup->panel());
}

void AppHost::coverUnderTopPopup(QWidget* focusBefore) {
    std::vector<QWidget*> under;
    if (Popup* top = topPopup()) {
        under.push_back(navigator_);
        for (const PopupEntry& entry : popups_) {
            if (entry.popup == top) break;
            if (!entry.popup->isHidden()) under.push_back(entry.popup->panel());
        }
    }
    const auto isUnder = [&under](const QWidget* layer) {
        return std::find(under.begin(), under.end(), layer) != under.end();
    };
    // The highest first, so that the focus ends where it was last.
    for (auto it = covers_.end(); it != covers_.begin();) {
        --it;
        if (!isUnder((*it)->layer())) it = covers_.erase(it);
    }
    for (QWidget* layer : under) {
        const bool covered =
            std::any_of(covers_.begin(), covers_.end(), [layer](const auto& cover) { return cover->layer() == layer; });
        if (!covered) covers_.push_back(std::make_unique<LayerCover>(layer, focusBefore));
    }
    if (covers_.empty()) redraw_.stop();
}

QPixmap AppHost::drawnUnder(const Popup* popup) const {
    if (size().isEmpty()) return {};
    const qreal ratio = devicePixelRatioF();
    QPixmap shot(size() * ratio);
    shot.setDevicePixelRatio(ratio);
    // Opaque, as the window is: drawn with the same blending, the picture matches the screen.
    shot.fill(palette().color(QPalette::Window));
    Popup* below = nullptr;
    for (const PopupEntry& entry : popups_) {
        if (entry.popup == popup) break;
        if (!entry.popup->isHidden()) below = entry.popup;
    }
    QPainter painter(&shot);
    if (!below) {
        navigator_->render(&painter, navigator_->pos());
    } else {
        // Its backdrop holds everything under it; its panel is hidden while covered.
        below->render(&painter, below->pos());
        if (below->panel()->isHidden()) below->panel()->render(&painter, below->pos() + below->panel()->pos());
    }
    painter.end();
    return shot;
}

void AppHost::redrawBackdrops() {
    for (auto& cover : covers_) cover->setDrawable(true);
    for (const PopupEntry& entry : popups_)
        if (!entry.popup->isHidden()) entry.popup->setBackdrop(drawnUnder(entry.popup));
    for (auto& cover : covers_) cover->setDrawable(false);
}

Popup* AppHost::topPopup() const {
    for (auto it = popups_.rbegin(); it != popups_.rend(); ++it)
        if (!it->popup->isHidden()) return it->popup;
    return nullptr;
}

int AppHost::popupCount() const {
    return int(std::count_if(popups_.begin(), popups_.end(),
                             [](const PopupEntry& entry) { return !entry.popup->isHidden(); }));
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
    for (const PopupEntry& entry : popups_) entry.popup->setGeometry(area);
    layoutSnackBar();
    if (!covers_.empty()) redraw_.start(kRedrawAfterResizeMs);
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
    // A popup closed (dismissed, or closed as any widget is): what it covered is given back.
    if (type == QEvent::HideToParent && watched->parent() == this && qobject_cast<Popup*>(watched)) {
        coverUnderTopPopup(nullptr);
        return false;
    }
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
