// The full-window progress display of long operations: a blurred, darkened copy of the window, a
// spinner and one line of text. Variants 0 to 4 count done items (a counter cell) against a total;
// any other variant shows its text. Shown through the root's loader overlay, which blocks input.
#pragma once

#include "state/store.h"

#include <QPixmap>
#include <QWidget>

namespace tw::kit {

struct MyOverlayFields {
    int variant = 5;
    const state::Cell<int>* counterCell = nullptr;  // variants 0 to 4
    int total = 0;
    QString text;
    QString textWhileZero;  // variants 0 and 1
    QString countedText;    // variant 0
};

// The line shown when the counter holds done.
QString overlayLine(const MyOverlayFields& fields, int done);

class MyOverlay : public QWidget {
    Q_OBJECT
public:
    MyOverlay(MyOverlayFields fields, state::Store& store, QWidget* parent = nullptr);
    QString line() const;
    // Whether the line is drawn at a scaled size (variants 2, 3 and 4 use 18 unscaled pixels).
    bool scaledText() const;

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    MyOverlayFields fields_;
    state::Store& store_;
    QPixmap backdrop_;
    int angle_ = 0;
};

}  // namespace tw::kit
