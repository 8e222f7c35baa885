// Sheet 11, the ship picker of both ship reports: the user's own ships under MINE (narrowed by
// the search button), help on identification sets under OTHERS, and "Confirmar", which makes the
// ticked ship the report's ship. Everything it shows lives in cells, so closing and opening it
// again shows the same tab, search texts and ticked ship.
#pragma once

#include "state/store.h"

#include <QWidget>

class QLineEdit;
class QScrollArea;
class QStackedWidget;

namespace tw::state {
class CoalescedUpdate;
}
namespace tw::kit {
class MyButton;
}

namespace tw::communications {

class ShipPickerSheet : public QWidget {
    Q_OBJECT
public:
    explicit ShipPickerSheet(state::Store& store, QWidget* parent = nullptr);

    QLineEdit* mineSearchField() const { return mineSearch_; }
    QLineEdit* othersSearchField() const { return othersSearch_; }
    // The rows shown under MINE (DocumentTypeWidget), in list order; null while none is shown.
    QWidget* rows() const { return rows_; }
    kit::MyButton* confirmButton() const { return confirm_; }

    void back();
    void selectTab(int tab);
    void searchMine();
    void confirm();

private:
    void redraw();
    void close();

    state::Store& store_;
    state::CoalescedUpdate* update_;
    QWidget* tabMarks_[2] = {};
    class QLabel* tabLabels_[2] = {};
    QStackedWidget* pages_;
    QStackedWidget* minePages_;
    QLineEdit* mineSearch_;
    QLineEdit* othersSearch_;
    QScrollArea* scroll_;
    QWidget* rows_ = nullptr;
    class QLabel* noRecords_;
    QWidget* confirmStrip_;
    kit::MyButton* confirm_;
};

}  // namespace tw::communications
