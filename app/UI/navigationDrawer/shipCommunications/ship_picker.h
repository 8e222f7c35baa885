// Sheet 11, the ship picker of both ship reports: the user's own ships under MINE (narrowed by
// the search button), help on identification sets under OTHERS, and "Confirmar", which makes the
// ticked ship the report's ship. Everything it shows lives in cells, so closing and opening it
// again shows the same tab, search texts and ticked ship.
#pragma once

#include "state/store.h"
#include "ui_items/sheets/search_sheet.h"

#include <QWidget>

class QLineEdit;
class QStackedWidget;

namespace tw::state {
class CoalescedUpdate;
}
namespace tw::kit {
class MyButton;
class MyLabel;
}  // namespace tw::kit

namespace tw::communications {

class ShipPickerSheet : public kit::SearchSheet {
    Q_OBJECT
public:
    explicit ShipPickerSheet(state::Store& store, QWidget* parent = nullptr);

    QLineEdit* mineSearchField() const { return mineSearch_; }
    QLineEdit* othersSearchField() const { return othersSearch_; }
    // rows(): the rows shown under MINE (DocumentTypeWidget), in list order.
    kit::MyButton* confirmButton() const { return confirm_; }

    void back();
    void selectTab(int tab);
    void searchMine();
    void confirm();

private:
    void redraw();

    state::Store& store_;
    state::CoalescedUpdate* update_;
    QWidget* tabMarks_[2] = {};
    kit::MyLabel* tabLabels_[2] = {};
    QStackedWidget* pages_;
    QStackedWidget* minePages_;
    QLineEdit* mineSearch_;
    QLineEdit* othersSearch_;
    QWidget* noRecords_;
    kit::MyButton* confirm_;
};

}  // namespace tw::communications
