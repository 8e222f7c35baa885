#include "ui_items/basics/pressable.h"

#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

#include <vector>

namespace tw::kit {

namespace {

// Found again on each use: while the widget is being destroyed it is no longer a Pressable.
Pressable* pressableOf(QObject* object) { return dynamic_cast<Pressable*>(object); }

// Acts after the call returns, as a button's accessible click does, so that a screen reader's
// request never waits on what the press opens.
void actLater(QWidget* widget, void (Pressable::*act)()) {
    QPointer<QWidget> target = widget;
    QMetaObject::invokeMethod(
        widget,
        [target, act] {
            if (target && target->isEnabled())
                if (Pressable* pressable = pressableOf(target)) (pressable->*act)();
        },
        Qt::QueuedConnection);
}

class PressableInterface : public QAccessibleWidget {
public:
    PressableInterface(QWidget* widget, QAccessible::Role role) : QAccessibleWidget(widget, role) {}

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Name && widget()->accessibleName().isEmpty())
            if (const Pressable* pressable = pressableOf(widget())) return pressable->pressableName();
        return QAccessibleWidget::text(kind);
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        if (const Pressable* pressable = pressableOf(widget()); pressable && pressable->isCheckable()) {
            state.checkable = true;
            state.checked = pressable->isTicked();
        }
        return state;
    }

    QStringList actionNames() const override {
        QStringList names = QAccessibleWidget::actionNames();
        const Pressable* pressable = pressableOf(widget());
        if (!pressable || !widget()->isEnabled()) return names;
        if (pressable->hasMenu()) names.prepend(showMenuAction());
        if (pressable->isCheckable()) names.prepend(toggleAction());
        if (pressable->canPress()) names.prepend(pressAction());
        return names + pressable->menuActions();
    }

    void doAction(const QString& action) override {
        if (action == pressAction()) actLater(widget(), &Pressable::press);
        else if (action == toggleAction()) actLater(widget(), &Pressable::toggle);
        else if (action == showMenuAction()) actLater(widget(), &Pressable::showMenu);
        else if (const Pressable* pressable = pressableOf(widget());
                 pressable && pressable->menuActions().contains(action)) {
            QPointer<QWidget> target = widget();
            QMetaObject::invokeMethod(
                widget(),
                [target, action] {
                    if (target && target->isEnabled())
                        if (Pressable* p = pressableOf(target)) p->runMenuAction(action);
                },
                Qt::QueuedConnection);
        } else {
            QAccessibleWidget::doAction(action);
        }
    }
};

PressableLinks* linksOf(QObject* object) { return dynamic_cast<PressableLinks*>(object); }

// One link inside a text; it lives as long as the text's interface.
class LinkInterface : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    LinkInterface(QWidget* text, int index) : text_(text), index_(index) {}

    bool isValid() const override { return text_ && linksOf(text_); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return parent() ? parent()->window() : nullptr; }
    QAccessibleInterface* parent() const override {
        return text_ ? QAccessible::queryAccessibleInterface(text_) : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text kind) const override {
        const PressableLinks* links = text_ ? linksOf(text_) : nullptr;
        return kind == QAccessible::Name && links ? links->linkName(index_) : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override { return parent() ? parent()->rect() : QRect(); }
    QAccessible::Role role() const override { return QAccessible::Link; }
    QAccessible::State state() const override {
        QAccessible::State state;
        state.invisible = !text_ || !text_->isVisible();
        state.linked = true;
        return state;
    }
    void* interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }

    QStringList actionNames() const override { return {pressAction()}; }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }
    void doAction(const QString& action) override {
        if (action != pressAction() || !text_) return;
        QPointer<QWidget> target = text_;
        const int index = index_;
        QMetaObject::invokeMethod(
            text_,
            [target, index] {
                if (PressableLinks* links = target && target->isEnabled() ? linksOf(target) : nullptr)
                    links->pressLink(index);
            },
            Qt::QueuedConnection);
    }

private:
    QPointer<QWidget> text_;
    int index_;
};

// The text, read as one line, with its links as children.
class LinksInterface : public QAccessibleWidget {
public:
    explicit LinksInterface(QWidget* widget) : QAccessibleWidget(widget, QAccessible::StaticText) {
        for (int i = 0, n = linksOf(widget)->linkCount(); i < n; ++i)
            ids_.push_back(QAccessible::registerAccessibleInterface(new LinkInterface(widget, i)));
    }
    ~LinksInterface() override {
        for (QAccessible::Id id : ids_) QAccessible::deleteAccessibleInterface(id);
    }

    int childCount() const override { return int(ids_.size()); }
    QAccessibleInterface* child(int index) const override {
        return index >= 0 && index < int(ids_.size()) ? QAccessible::accessibleInterface(ids_[size_t(index)]) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        for (size_t i = 0; i < ids_.size(); ++i)
            if (QAccessible::accessibleInterface(ids_[i]) == child) return int(i);
        return -1;
    }

private:
    std::vector<QAccessible::Id> ids_;
};

QAccessibleInterface* pressableFactory(const QString&, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget) return nullptr;
    if (const Pressable* pressable = pressableOf(object))
        return new PressableInterface(widget, pressable->pressableRole());
    if (linksOf(object)) return new LinksInterface(widget);
    return nullptr;
}

void installFactory() {
    static const bool installed = [] {
        QAccessible::installFactory(pressableFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

// Space and Enter press the focused control, as they click a focused button; on a control with a
// check box Space ticks it; the Menu key and Shift+F10 open its menu.
class PressKeys : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        const auto* keyEvent = static_cast<QKeyEvent*>(event);
        const int key = keyEvent->key();
        auto* widget = qobject_cast<QWidget*>(watched);
        Pressable* pressable = pressableOf(watched);
        if (!widget || !pressable || !widget->isEnabled()) return false;
        const bool menuKey = key == Qt::Key_Menu || (key == Qt::Key_F10 && keyEvent->modifiers() == Qt::ShiftModifier);
        if (menuKey && pressable->hasMenu()) {
            pressable->showMenu();
            return true;
        }
        if (key != Qt::Key_Space && key != Qt::Key_Return && key != Qt::Key_Enter) return false;
        if (key == Qt::Key_Space && pressable->isCheckable()) pressable->toggle();
        else if (pressable->canPress()) pressable->press();
        else return false;
        return true;
    }
};

}  // namespace

void Pressable::makePressable(QWidget* widget) {
    installFactory();
    widget->setFocusPolicy(Qt::StrongFocus);
    widget->setCursor(Qt::PointingHandCursor);
    widget->installEventFilter(new PressKeys(widget));
}

}  // namespace tw::kit

namespace tw::kit {

void PressableLinks::makeLinksPressable(QWidget*) { installFactory(); }

}  // namespace tw::kit
