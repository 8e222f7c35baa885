// The state store: named cells that screens watch and view models read and write.
//
//   Store& store = ...;                        // one per application root
//   int layer = store.read(cells::appLayer);   // first use creates the value from its initial rule
//   store.set(cells::appLayer, layer + 1);     // notifies watchers unless the value is "the same"
//   store.toggle(cells::isBottNavHidden);      // refresh flags and toggles are only ever negated
//   store.watch(cells::navbarTitle, this, [this] { redraw(); });
//
// A cell notifies only when given a value that is not the same object as the one it holds:
// numbers and booleans are the same when equal; lists, records and controllers (held by
// std::shared_ptr) only when they are the very same object; texts only when they share their
// character data (a copy of the held text, not an equal text built anew). Changing a list in
// place notifies nobody: negate the list's refresh flag instead.
#pragma once

#include "state/cell.h"

#include <QObject>

#include <memory>
#include <type_traits>
#include <unordered_map>

namespace tw::state {

// Emits changed() when its cell takes a new value.
class CellNotifier : public QObject {
    Q_OBJECT
Q_SIGNALS:
    void changed();
};

class Store : public QObject {
    Q_OBJECT
public:
    explicit Store(QObject* parent = nullptr) : QObject(parent) {}

    // The store of the scope that holds context: the first store that is a direct child of
    // context or of one of its ancestors. Null outside any scope.
    static Store* of(const QObject* context);

    // The cell's value, created from its initial rule on first use.
    template <typename T>
    const T& read(const Cell<T>& cell) {
        return holder(cell).value;
    }

    template <typename T>
    void set(const Cell<T>& cell, std::type_identity_t<T> value) {
        auto& held = holder(cell);
        if (sameValue(held.value, value)) return;
        held.value = std::move(value);
        Q_EMIT held.notifier.changed();
    }

    // Reads, negates and writes a boolean cell, which therefore always notifies.
    void toggle(const Cell<bool>& cell) { set(cell, !read(cell)); }

    // Adds one to a counter in one step, with no wait between the read and the write.
    void increment(const Cell<int>& cell) { set(cell, read(cell) + 1); }

    // The object whose changed() signal tells that the cell took a new value.
    template <typename T>
    CellNotifier* notifier(const Cell<T>& cell) {
        return &holder(cell).notifier;
    }

    // Calls f (in receiver's context) each time the cell notifies; disconnects with receiver.
    template <typename T, typename F>
    QMetaObject::Connection watch(const Cell<T>& cell, const QObject* receiver, F&& f) {
        return QObject::connect(notifier(cell), &CellNotifier::changed, receiver, std::forward<F>(f));
    }

    // Whether the cell has been used in this store yet.
    template <typename T>
    bool hasValue(const Cell<T>& cell) const {
        return holders_.count(&cell) != 0;
    }

private:
    struct HolderBase {
        virtual ~HolderBase() = default;
        CellNotifier notifier;
    };
    template <typename T>
    struct Holder : HolderBase {
        explicit Holder(T initial) : value(std::move(initial)) {}
        T value;
    };

    template <typename T>
    Holder<T>& holder(const Cell<T>& cell) {
        auto found = holders_.find(&cell);
        if (found == holders_.end()) found = holders_.emplace(&cell, std::make_unique<Holder<T>>(cell.initial())).first;
        return static_cast<Holder<T>&>(*found->second);
    }

    std::unordered_map<const void*, std::unique_ptr<HolderBase>> holders_;
};

}  // namespace tw::state
