// The body of a list screen whose rows are the kit's row widgets (ships, holders): a centred
// progress text while the list loads, then the rows in a scroll area whose scroll bar always
// shows, or a centred message when there is no row to show. Each row is a control of its own,
// pressed through its accessible action or the keyboard, named by its title.
#pragma once

#include "state/store.h"
#include "ui_items/rows/document_item.h"

#include <QStackedWidget>

#include <vector>

class QLabel;
class QScrollArea;
class QVBoxLayout;

namespace tw::kit {

class RowListBody : public QStackedWidget {
    Q_OBJECT
public:
    explicit RowListBody(state::Store& store, QWidget* parent = nullptr);

    void showLoading(const QString& text);
    // The rows replace those shown before; the rows they replace go at once, even when one of
    // them is running its own tap.
    void showRows(const std::vector<DocumentItemFields>& rows);
    // The message replaces the rows.
    void showMessage(const QString& text);

    // Whether the page that holds this body is the top page of its stack: a tap that opens a page
    // acts only then, so that a second tap before the page shows opens nothing more.
    bool isOnTop() const;

    QScrollArea* rowArea() const { return area_; }
    QLabel* message() const { return message_; }
    std::vector<DocumentItem*> rows() const;

private:
    void clearRows();

    state::Store& store_;
    QLabel* progress_;
    QScrollArea* area_;
    QWidget* column_;
    QVBoxLayout* rowsLayout_;
    QLabel* message_;
};

}  // namespace tw::kit
