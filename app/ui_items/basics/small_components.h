// The kit's small pieces: separator, row divider, bullet line, status chip and the tile of one
// access request.
#pragma once

#include "ui_items/basics/chip_variant.h"
#include "ui_items/basics/my_label.h"
#include "ui_items/basics/pressable.h"

#include <QWidget>

#include <functional>

class QPainter;

namespace tw::kit {

// A titled separator line: line, upper-cased title, line.
class MySeparator : public QWidget {
    Q_OBJECT
public:
    explicit MySeparator(const QString& title, QWidget* parent = nullptr);
};

// The divider between list rows: a neutral5 line indented 15 units at both ends.
class MyTileDivider : public QWidget {
    Q_OBJECT
public:
    explicit MyTileDivider(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// An indented bullet line; takes ownership of the label.
class MyBulletPoint : public QWidget {
    Q_OBJECT
public:
    MyBulletPoint(double level, double bulletSize, MyLabel* label, QWidget* parent = nullptr);
};

// How a chip variant (ChipVariant) is drawn.
struct ChipLook {
    QColor fill, textColour;
    double width = 0, height = 24;  // width 0: the text plus 10 units each side
    double fontSize = 14;
    bool elided = true;
};
ChipLook chipLook(int variant);
// Draws a chip of that look and text into box, as MyChipsLabels and the request rows show it.
void paintChip(QPainter& painter, const QRect& box, const ChipLook& look, const QString& text);

class MyChipsLabels : public QWidget {
    Q_OBJECT
public:
    MyChipsLabels(int variant, const QString& text, QWidget* parent = nullptr);
    const ChipLook& look() const { return look_; }
    QString shownText() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ChipLook look_;
    QString text_;
};

// The state of an access request: colour of its dot and its word.
struct RequestStateLook {
    QColor colour;
    QString word;
};
RequestStateLook requestStateLook(int state);

// The tile of one access request; one layout whatever the variant.
class MyExpandedTile : public QWidget, public Pressable {
    Q_OBJECT
public:
    MyExpandedTile(int variant, int state, const QString& dateText, const QString& title, const QString& subtitle,
                   std::function<void()> onTap, QWidget* parent = nullptr);

    void press() override;
    QString pressableName() const override { return title_; }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QString title_;
    std::function<void()> onTap_;
};

// A filled circle, as the status dots of the rows and tiles draw it.
class Dot : public QWidget {
    Q_OBJECT
public:
    Dot(const QColor& colour, double units, QWidget* parent = nullptr);
    const QColor& colour() const { return colour_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor colour_;
};

}  // namespace tw::kit
