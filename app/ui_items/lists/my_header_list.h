// The "select all" link above a selectable document list (screens 2, 3, 4, 6, 7, 8, 9, 10).
#pragma once

#include "state/store.h"
#include "ui_items/basics/pressable.h"

#include <QLabel>

namespace tw::kit {

class MyHeaderList : public QLabel, public Pressable {
    Q_OBJECT
public:
    MyHeaderList(int screenNumber, state::Store& store, QWidget* parent = nullptr);
    // Ticks every shown row, or clears the ticked rows, as the link reads.
    void activate();
    void press() override { activate(); }
    QString pressableName() const override { return QLabel::text(); }
    QAccessible::Role pressableRole() const override { return QAccessible::Link; }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void redraw();
    int screen_;
    state::Store& store_;
};

}  // namespace tw::kit
