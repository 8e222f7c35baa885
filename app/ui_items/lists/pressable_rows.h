// The rows of a kit list view as assistive technology and the keyboard meet them. A view draws
// its rows itself, so Qt's own items would offer only a "Toggle" that selects a cell the view
// does not select; here each row is a list item named by its title, with the "Press" action of
// a tap (and Enter on the current row) and, where the row has a check box, the "Toggle" action
// (and Space) with its ticked state. A row of a view that is not shown (a covered page, a tab
// that is not current) is exposed as invisible, and one scrolled out of sight as off screen.
//
//   class MyView : public QListView, public PressableRows { ... makeRowsPressable(this); };
#pragma once

#include <QString>

class QAbstractItemView;

namespace tw::kit {

class PressableRows {
public:
    virtual ~PressableRows() = default;

    // The visible text that names the row.
    virtual QString rowName(int row) const = 0;
    // False while a tap on the row does nothing.
    virtual bool canPressRow(int row) const = 0;
    // What a tap on the row does.
    virtual void pressRow(int row) = 0;

    // The row's check box, if it has one.
    virtual bool isRowCheckable(int) const { return false; }
    virtual bool isRowTicked(int) const { return false; }
    virtual void toggleRow(int) {}

protected:
    // Call from the view's constructor, once its model is set.
    static void makeRowsPressable(QAbstractItemView* view);
};

}  // namespace tw::kit
