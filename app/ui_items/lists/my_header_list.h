// The "select all" link above a selectable document list (screens 2, 3, 4, 6, 7, 8, 9, 10).
#pragma once

#include "state/store.h"

#include <QLabel>

namespace tw::kit {

class MyHeaderList : public QLabel {
    Q_OBJECT
public:
    MyHeaderList(int screenNumber, state::Store& store, QWidget* parent = nullptr);
    // Ticks every shown row, or clears the ticked rows, as the link reads.
    void activate();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void redraw();
    int screen_;
    state::Store& store_;
};

}  // namespace tw::kit
