// Help: what the sharing symbols and the status colours of the document lists mean, in two
// sections of which at most one is open.
#pragma once

#include "state/store.h"

#include <QWidget>

class QLabel;

namespace tw::help {

class HelpSection;

class Help : public QWidget {
    Q_OBJECT
public:
    explicit Help(state::Store& store, QWidget* parent = nullptr);

    HelpSection* iconsSection() const { return icons_; }
    HelpSection* colorsSection() const { return colors_; }

private:
    void redraw();

    state::Store& store_;
    HelpSection* icons_;
    HelpSection* colors_;
    QLabel* terms_;
    QLabel* privacy_;
};

// One card that opens and closes its explanation.
class HelpSection : public QWidget {
    Q_OBJECT
public:
    explicit HelpSection(QWidget* parent = nullptr);

    QWidget* card() const { return card_; }
    QWidget* body() const { return body_; }
    bool isOpen() const { return open_; }
    void setOpen(bool open);
    void setTitle(const QString& title);
    // The heading and the rows, as (symbol, text) pairs.
    void setContent(const QString& heading, const std::vector<std::pair<QPixmap, QString>>& rows);

Q_SIGNALS:
    void tapped();

private:
    QWidget* card_;
    QLabel* title_;
    QLabel* arrow_;
    QWidget* body_;
    bool open_ = false;
};

}  // namespace tw::help
