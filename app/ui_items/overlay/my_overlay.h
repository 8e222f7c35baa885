// The full-window progress display of long operations: a blurred, darkened copy of the window, a
// spinner and one line of text. The counting kinds count done items (a counter cell) against a
// total; Message shows its text. Shown through the root's loader overlay, which blocks input.
#pragma once

#include "state/store.h"

#include <QPixmap>
#include <QWidget>

namespace tw::kit {

// What the line says; the values are the overlay's variant numbers.
enum class OverlayKind {
    ImportProgress = 0,   // textWhileZero, then "countedText: done/total"
    UpdateProgress = 1,   // textWhileZero, then "text: done/total"
    ShareProgress = 2,    // "Documentos partilhados: done/total"
    Progress = 3,         // "text: done/total"
    ProgressOfTotal = 4,  // "text: done /total"
    Message = 5,          // the text alone (as any other value)
};

struct MyOverlayFields {
    OverlayKind kind = OverlayKind::Message;
    const state::Cell<int>* counterCell = nullptr;  // the counting kinds
    int total = 0;
    QString text;
    QString textWhileZero;  // ImportProgress, UpdateProgress
    QString countedText;    // ImportProgress
};

// The line shown when the counter holds done.
QString overlayLine(const MyOverlayFields& fields, int done);

class MyOverlay : public QWidget {
    Q_OBJECT
public:
    MyOverlay(MyOverlayFields fields, state::Store& store, QWidget* parent = nullptr);
    QString line() const;
    // Whether the line is drawn at a scaled size (ShareProgress, Progress and ProgressOfTotal use 18
    // unscaled pixels).
    bool scaledText() const;

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    // Whether the kind counts done items.
    bool counts() const;
    QFont lineFont() const;
    // Where the spinner and the line are drawn: each change repaints its own part alone, as a
    // whole-window repaint sixty times a second would take the UI thread from the work shown.
    QRectF spinnerArc() const;
    QRect lineRect() const;
    MyOverlayFields fields_;
    state::Store& store_;
    QPixmap backdrop_;
    bool takingBackdrop_ = false;  // the window's picture is taken without the overlay in it
    int angle_ = 0;
};

}  // namespace tw::kit
