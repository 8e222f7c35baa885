// The row of the checklists and single-choice lists inside the sheets: a title, an optional
// subtitle and a check box or a radio button, drawn by TypeRowLayout.
//
//   new DocumentTypeWidget({.position = i, .screenNumber = OwnDocumentsList, .layout = TypeCheckRow,
//                           .title = type, .isChecked = holds(ticked, type)}, store);
//
// The row keeps no state: a change updates the sheet's cells through the list's view model, and
// the sheet rebuilds its rows from those cells.
#pragma once

#include "model/person_object.h"
#include "state/all_cells.h"
#include "ui_items/rows/type_row_layout.h"

#include <QWidget>

class QAbstractButton;

namespace tw::kit {

struct DocumentTypeWidgetFields {
    int position = 0;
    int screenNumber = 0;
    int layout = TypeCheckRow;  // a TypeRowLayout
    QString title;
    QString subtitle;
    bool isChecked = false;
    int radioValue = -1;
    int radioGroupValue = -1;
    int listKind = 0;
    int shareSheetKind = 0;
    state::RowList<PersonObject> persons = state::newList<std::shared_ptr<PersonObject>>();
};

// The layout drawn for a layout number: ShipRadioRow for any number that is no TypeRowLayout.
int drawnTypeRowLayout(int layout);

// The change of the row's control: toggles the row's entry in its ticked list, or chooses it.
void changeTypeRow(state::Store& store, const DocumentTypeWidgetFields& fields);

// A row of a share sheet's users (PersonCheckRow).
QWidget* listTileType4(state::Store& store, int position, const QString& title, const QString& subtitle, bool isChecked,
                       int shareSheetKind, const state::RowList<PersonObject>& persons);

class DocumentTypeWidget : public QWidget {
    Q_OBJECT
public:
    DocumentTypeWidget(DocumentTypeWidgetFields fields, state::Store& store, QWidget* parent = nullptr);
    const DocumentTypeWidgetFields& fields() const { return fields_; }
    int drawnLayout() const { return drawnTypeRowLayout(fields_.layout); }
    // The row's check box or radio button.
    QAbstractButton* control() const;

    static QWidget* build(const DocumentTypeWidgetFields& fields, state::Store& store);

private:
    DocumentTypeWidgetFields fields_;
};

}  // namespace tw::kit
