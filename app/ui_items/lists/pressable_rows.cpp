#include "ui_items/lists/pressable_rows.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QPointer>

#include <vector>

namespace tw::kit {

namespace {

// Found again on each use: while the view is being destroyed it is no longer a PressableRows.
PressableRows* rowsOf(QObject* object) { return dynamic_cast<PressableRows*>(object); }

int rowCountOf(const QAbstractItemView* view) {
    return view && view->model() ? view->model()->rowCount(view->rootIndex()) : 0;
}

// Acts after the call returns, as a button's accessible click does, so that a screen reader's
// request never waits on what the row opens; a row gone by then is left alone.
void actLater(QAbstractItemView* view, int row, void (PressableRows::*act)(int)) {
    QPointer<QAbstractItemView> target = view;
    QMetaObject::invokeMethod(
        view,
        [target, row, act] {
            if (!target || !target->isEnabled() || row >= rowCountOf(target)) return;
            if (PressableRows* rows = rowsOf(target)) (rows->*act)(row);
        },
        Qt::QueuedConnection);
}

// One row of the view; it reads the row afresh on each call, so it never holds stale texts.
class RowInterface : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    RowInterface(QAbstractItemView* view, int row) : view_(view), row_(row) {}

    bool isValid() const override { return view_ && rowsOf(view_) && row_ < rowCountOf(view_); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return parent() ? parent()->window() : nullptr; }
    QAccessibleInterface* parent() const override {
        return view_ ? QAccessible::queryAccessibleInterface(view_) : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text kind) const override {
        return kind == QAccessible::Name && isValid() ? rowsOf(view_)->rowName(row_) : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        if (!isValid()) return {};
        const QRect shown = view_->visualRect(index());
        return {view_->viewport()->mapToGlobal(shown.topLeft()), shown.size()};
    }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override {
        QAccessible::State state;
        if (!isValid()) {
            state.invisible = true;
            return state;
        }
        // A view on a covered page or a tab that is not current is not visible, whatever its
        // place on the screen.
        state.invisible = !view_->isVisible();
        state.offscreen = state.invisible || !view_->viewport()->rect().intersects(view_->visualRect(index()));
        state.disabled = !view_->isEnabled();
        // As a widget's: a view taken out of reach (under a popup) has no focus policy.
        state.focusable = view_->focusPolicy() != Qt::NoFocus;
        state.focused = view_->hasFocus() && view_->currentIndex() == index();
        const PressableRows* rows = rowsOf(view_);
        if (rows->isRowCheckable(row_)) {
            state.checkable = true;
            state.checked = rows->isRowTicked(row_);
        }
        return state;
    }
    void* interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }

    QStringList actionNames() const override {
        QStringList names;
        if (!isValid() || !view_->isEnabled()) return names;
        const PressableRows* rows = rowsOf(view_);
        if (rows->canPressRow(row_)) names << pressAction();
        if (rows->isRowCheckable(row_)) names << toggleAction();
        return names;
    }
    QStringList keyBindingsForAction(const QString& action) const override {
        if (action == pressAction()) return {QStringLiteral("Return")};
        if (action == toggleAction()) return {QStringLiteral("Space")};
        return {};
    }
    void doAction(const QString& action) override {
        if (!actionNames().contains(action)) return;
        actLater(view_, row_, action == pressAction() ? &PressableRows::pressRow : &PressableRows::toggleRow);
    }

private:
    QModelIndex index() const { return view_->model()->index(row_, 0, view_->rootIndex()); }

    QPointer<QAbstractItemView> view_;
    int row_;
};

// The view, read as a list whose children are its rows, row n being child n as the view's own
// focus events count them.
class RowsInterface : public QAccessibleWidget {
public:
    explicit RowsInterface(QAbstractItemView* view) : QAccessibleWidget(view, QAccessible::List) {}
    ~RowsInterface() override {
        for (QAccessible::Id id : ids_) QAccessible::deleteAccessibleInterface(id);
    }

    int childCount() const override { return rowCountOf(view()); }
    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= childCount()) return nullptr;
        // A row's interface is made the first time it is asked for and kept with the view's.
        while (int(ids_.size()) <= index)
            ids_.push_back(QAccessible::registerAccessibleInterface(new RowInterface(view(), int(ids_.size()))));
        return QAccessible::accessibleInterface(ids_[size_t(index)]);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        for (size_t i = 0; i < ids_.size(); ++i)
            if (QAccessible::accessibleInterface(ids_[i]) == child) return int(i);
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        const QModelIndex at = view()->indexAt(view()->viewport()->mapFromGlobal(QPoint(x, y)));
        return at.isValid() ? child(at.row()) : nullptr;
    }
    QAccessibleInterface* focusChild() const override {
        const QModelIndex current = view()->currentIndex();
        return view()->hasFocus() && current.isValid() ? child(current.row()) : nullptr;
    }

private:
    QAbstractItemView* view() const { return static_cast<QAbstractItemView*>(widget()); }

    mutable std::vector<QAccessible::Id> ids_;
};

QAccessibleInterface* rowsFactory(const QString&, QObject* object) {
    auto* view = qobject_cast<QAbstractItemView*>(object);
    return view && rowsOf(view) ? new RowsInterface(view) : nullptr;
}

// Enter presses the current row; Space ticks it where it has a check box, else presses it, as
// Space and Enter do on the kit's row widgets.
class RowKeys : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        auto* view = qobject_cast<QAbstractItemView*>(watched);
        PressableRows* rows = rowsOf(watched);
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (!view || !rows || (key != Qt::Key_Space && key != Qt::Key_Return && key != Qt::Key_Enter)) return false;
        const QModelIndex current = view->currentIndex();
        if (!current.isValid()) return false;
        const int row = current.row();
        if (key == Qt::Key_Space && rows->isRowCheckable(row)) rows->toggleRow(row);
        else if (rows->canPressRow(row)) rows->pressRow(row);
        else return false;
        return true;
    }
};

}  // namespace

void PressableRows::makeRowsPressable(QAbstractItemView* view) {
    static const bool installed = [] {
        QAccessible::installFactory(rowsFactory);
        return true;
    }();
    Q_UNUSED(installed);
    // While assistive technology listens, the view's own construction (its model being set) has
    // already made Qt's interface for it, before it was a PressableRows: drop it.
    QAccessibleInterface* made = QAccessible::queryAccessibleInterface(view);
    if (made && !dynamic_cast<RowsInterface*>(made))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
    view->setFocusPolicy(Qt::StrongFocus);
    view->installEventFilter(new RowKeys(view));
}

}  // namespace tw::kit
