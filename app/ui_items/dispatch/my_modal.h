// The dispatcher of the bottom sheets: a sheet number (0 to 11) chooses what the sheet shows; any
// other number gives an empty sheet. Openers use openSheet(), which builds the sheet with the
// cells the opener hands in for that sheet and screen, over the whole window (tab bar included).
//
//   kit::openSheet(this, store, kit::Sheet::ListFilter, 3);   // the list filter of the own documents
//
// Sheets 0 and 1 belong to the kit; the features register the others in featureServices().sheets.
#pragma once

#include "ui_items/dispatch/sheet_cells.h"

#include <QWidget>

namespace tw::ui {
class Popup;
}

namespace tw::kit {

struct MyModalFields {
    Sheet sheetNumber = Sheet(-1);
    int screenNumber = 0;
    SheetCells cells;
};

// The fraction of the window's height a sheet opens at.
double sheetHeightFraction(const MyModalFields& fields, state::Store& store);
// Only the filter sheets of the bars (0 to 4) close on a tap outside or a drag.
bool sheetClosesOnTapOutside(Sheet sheet);
// Those, the options of one document and the ship picker close on the back action (Escape, the
// Back button): they hold no typed input that the step would lose.
bool sheetClosesOnBack(Sheet sheet);

class MyModal : public QWidget {
    Q_OBJECT
public:
    MyModal(MyModalFields fields, state::Store& store, QWidget* context, QWidget* parent = nullptr);
    const MyModalFields& fields() const { return fields_; }
    // What the sheet shows; null for an empty sheet.
    QWidget* content() const { return content_; }

private:
    QWidget* build(QWidget* context, state::Store& store);
    // Builds the content again, as after a change of language.
    void rebuild(state::Store& store);
    MyModalFields fields_;
    QWidget* content_ = nullptr;
};

ui::Popup* openSheet(QWidget* context, state::Store& store, Sheet sheet, int screenNumber);

}  // namespace tw::kit
