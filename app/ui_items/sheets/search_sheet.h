// The frame of the kit's sheets: the sheet's grey background, the search header at the top, a body
// whose stretching part is the scroll area of the rows, and a slot for the foot bar. A sheet built
// on it adds only its rows and cells, and the parts of its own between header and foot.
#pragma once

#include "ui_items/sheets/search_header.h"

#include <QMargins>
#include <QWidget>

class QLineEdit;
class QScrollArea;
class QVBoxLayout;

namespace tw::kit {

struct SearchSheetLook {
    SearchHeaderLook header;
    QMargins margins{0, 8, 0, 0};  // scaled units, around header, body and foot
    bool rowsInBody = true;        // false: the sheet places the rows' area itself (rowsArea())
    bool scrollBarAlwaysOn = true;
};

// Replaces what a scroll area shows; the old content goes once the running event has returned (it
// may hold the control that was pressed).
void replaceRows(QScrollArea* area, QWidget* content);

class SearchSheet : public QWidget {
    Q_OBJECT
public:
    SearchHeader* header() const { return header_; }
    QLineEdit* searchField() const;
    // What the rows' area shows now.
    QWidget* rows() const;
    // The foot bar; null until the sheet gives one.
    QWidget* footBar() const { return foot_; }

protected:
    SearchSheet(const QString& title, const QString& hint, SearchSheetLook look, QWidget* parent);

    // The parts between header and foot; the rows' area is in it unless the look says otherwise.
    QVBoxLayout* body() const { return body_; }
    QScrollArea* rowsArea() const { return rowsArea_; }
    void setRows(QWidget* content);
    // Puts foot in the foot slot, in place of the one shown before.
    void setFoot(QWidget* foot);
    // Dismisses the popup that holds the sheet.
    void closeSheet();

private:
    SearchHeader* header_;
    QVBoxLayout* body_;
    QScrollArea* rowsArea_;
    QVBoxLayout* footSlot_;
    QWidget* foot_ = nullptr;
};

}  // namespace tw::kit
