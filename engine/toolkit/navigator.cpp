#include "toolkit/navigator.h"

#include "toolkit/app_host.h"

#include <QGraphicsOpacityEffect>
#include <QPropertyAnimation>
#include <QResizeEvent>

namespace tw::ui {

namespace {
class BackHandlerSlot : public QObject {
public:
    BackHandlerSlot(QObject* page, BackHandler handler) : QObject(page), handler(std::move(handler)) {
        setObjectName(name());
    }
    static QString name() { return QStringLiteral("tw_back_handler"); }
    BackHandler handler;
};

BackHandlerSlot* slotOf(QWidget* page) {
    // The slot has no meta-object of its own, so it is found by name and checked by type.
    return dynamic_cast<BackHandlerSlot*>(
        page->findChild<QObject*>(BackHandlerSlot::name(), Qt::FindDirectChildrenOnly));
}

// Animates the page's opacity; done runs when the animation ends (also when it is cut short).
void fade(QWidget* page, qreal from, qreal to, std::function<void()> done) {
    auto* effect = new QGraphicsOpacityEffect(page);
    effect->setOpacity(from);
    page->setGraphicsEffect(effect);
    auto* animation = new QPropertyAnimation(effect, "opacity", page);
    animation->setDuration(kRouteFadeMs);
    animation->setStartValue(from);
    animation->setEndValue(to);
    animation->setEasingCurve(QEasingCurve::Linear);
    QObject::connect(animation, &QPropertyAnimation::finished, page, std::move(done));
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}
}  // namespace

void setBackHandler(QWidget* page, BackHandler handler) {
    if (auto* existing = slotOf(page)) {
        existing->handler = std::move(handler);
        return;
    }
    new BackHandlerSlot(page, std::move(handler));
}

bool runBackHandler(QWidget* page) {
    BackHandlerSlot* slot = slotOf(page);
    return !slot || !slot->handler || slot->handler();
}

void RouteTable::set(const QString& name, Factory factory) {
    for (auto& route : routes_) {
        if (route.first == name) {
            route.second = std::move(factory);
            return;
        }
    }
    routes_.emplace_back(name, std::move(factory));
}

bool RouteTable::contains(const QString& name) const {
    for (const auto& route : routes_)
        if (route.first == name) return true;
    return false;
}

QWidget* RouteTable::build(const QString& name) const {
    for (const auto& route : routes_)
        if (route.first == name) return route.second();
    return nullptr;
}

QStringList RouteTable::names() const {
    QStringList names;
    for (const auto& route : routes_) names << route.first;
    return names;
}

Navigator::Navigator(QWidget* parent) : QWidget(parent) {}

QWidget* Navigator::top() const { return pages_.empty() ? nullptr : pages_.back().data(); }

QWidget* Navigator::pageAt(int index) const {
    return index >= 0 && index < depth() ? pages_[size_t(index)].data() : nullptr;
}

void Navigator::push(QWidget* page, Transition transition) {
    pages_.emplace_back(page);
    show(page, transition);
    Q_EMIT stackChanged();
}

bool Navigator::pushNamed(const QString& name) {
    QWidget* page = routes_ ? routes_->build(name) : nullptr;
    if (!page) return false;
    push(page);
    return true;
}

void Navigator::replaceAll(QWidget* page, Transition transition) {
    auto old = std::move(pages_);
    pages_ = {QPointer<QWidget>(page)};
    show(page, transition);
    for (auto& previous : old)
        if (previous) previous->deleteLater();
    Q_EMIT stackChanged();
}

bool Navigator::replaceAllNamed(const QString& name) {
    QWidget* page = routes_ ? routes_->build(name) : nullptr;
    if (!page) return false;
    replaceAll(page);
    return true;
}

bool Navigator::pop() {
    if (!canPop()) return false;
    QPointer<QWidget> page = pages_.back();
    pages_.pop_back();
    if (QWidget* below = top()) below->show();
    if (page) fadeOutAndDelete(page, Transition::Fade);
    Q_EMIT stackChanged();
    return true;
}

bool Navigator::maybePop() {
    QWidget* page = top();
    if (!page) return false;
    if (!runBackHandler(page)) return true;
    // The handler may have changed the stack itself; pop only the page it was asked about.
    if (top() != page) return true;
    return pop();
}

void Navigator::show(QWidget* page, Transition transition) {
    page->setParent(this);
    page->setGeometry(rect());
    page->show();
    page->raise();
    if (transition == Transition::None) {
        for (auto& other : pages_)
            if (other && other != page) other->hide();
        return;
    }
    QPointer<QWidget> shown = page;
    QPointer<Navigator> self = this;
    fade(page, 0.0, 1.0, [self, shown] {
        if (!shown) return;
        shown->setGraphicsEffect(nullptr);
        // Pages below an opaque page need no painting.
        if (self && self->top() == shown)
            for (auto& other : self->pages_)
                if (other && other != shown) other->hide();
    });
}

void Navigator::fadeOutAndDelete(QWidget* page, Transition transition) {
    if (transition == Transition::None || !isVisible()) {
        page->deleteLater();
        return;
    }
    page->raise();
    page->setAttribute(Qt::WA_TransparentForMouseEvents);
    fade(page, 1.0, 0.0, [page] { page->deleteLater(); });
}

void Navigator::resizeEvent(QResizeEvent* event) {
    for (QObject* child : children())
        if (auto* page = qobject_cast<QWidget*>(child)) page->setGeometry(QRect(QPoint(), event->size()));
}

Navigator* Navigator::of(const QWidget* widget) {
    for (QWidget* w = widget ? widget->parentWidget() : nullptr; w; w = w->parentWidget())
        if (auto* navigator = qobject_cast<Navigator*>(w)) return navigator;
    return nullptr;
}

Navigator* Navigator::rootOf(const QWidget* widget) {
    AppHost* host = AppHost::of(widget);
    return host ? host->navigator() : nullptr;
}

}  // namespace tw::ui
