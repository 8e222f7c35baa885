// The crew sheet (sheet 5 of the kit's dispatcher, screen 2): a crew's name and ship name and its
// seafarers, picked in the seafarer picker among the persons whose documents are stored. Creates a
// crew in "create" mode and updates the crew chosenCrewId in "update" mode; the crews list opens it
// and fills its cells.
#pragma once

#include "state/store.h"
#include "ui_items/icons.h"
#include "ui_items/sheets/search_sheet.h"

#include <QAbstractButton>
#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

class QLabel;
class QLineEdit;
class QScrollArea;

namespace tw::kit {
class MyButton;
}

namespace tw::crew {

// The header of the sheet's crew section: the people symbol, "Tripulação" and an arrow that
// points up (blue) while the section is open and down (grey) while it is closed. A press anywhere
// on it asks the sheet to open or close the section; the sheet's cell decides, and setOpen follows.
class CrewSectionHeader : public QAbstractButton {
    Q_OBJECT
public:
    explicit CrewSectionHeader(const QString& title, QWidget* parent = nullptr);
    void setOpen(bool open);
    bool isOpen() const { return open_; }
    kit::Icon arrow() const;
    QColor arrowColour() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool open_ = true;
};

class CrewSheet : public QWidget {
    Q_OBJECT
public:
    CrewSheet(state::Store& store, QWidget* parent = nullptr);

    QLineEdit* crewNameField() const { return crewName_; }
    QLineEdit* shipNameField() const { return shipName_; }
    CrewSectionHeader* sectionHeader() const { return section_; }
    kit::MyButton* saveButton() const { return save_; }
    bool isSaving() const { return saving_; }
    // Every way of closing the sheet resets it.
    void closeSheet();
    void openPicker();
    void askRemoval(int position);
    void save();

Q_SIGNALS:
    void saveEnded();

private:
    // Creates the crew, or updates the chosen one, then reads the crews again.
    QCoro::Task<> write(bool creating);
    void redraw();

    state::Store& store_;
    bool saving_ = false;
    QLineEdit* crewName_ = nullptr;
    QLineEdit* shipName_ = nullptr;
    CrewSectionHeader* section_ = nullptr;
    QWidget* sectionBody_ = nullptr;
    QScrollArea* ticked_ = nullptr;
    QWidget* buttons_ = nullptr;
    kit::MyButton* cancel_ = nullptr;
    kit::MyButton* save_ = nullptr;
};

// The seafarer picker, opened from the crew sheet over it.
class SeafarerPicker : public kit::SearchSheet {
    Q_OBJECT
public:
    SeafarerPicker(state::Store& store, QWidget* parent = nullptr);

    void back();
    void add();
    void selectOrUnselectAll();

private:
    void closeSearch();
    void redraw();

    state::Store& store_;
    QWidget* personsRow_ = nullptr;
    kit::MyButton* selectAll_ = nullptr;
    QLabel* nobody_ = nullptr;
};

}  // namespace tw::crew
