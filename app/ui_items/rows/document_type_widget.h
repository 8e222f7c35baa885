// The row of the checklists and single-choice lists inside the sheets: a title, an optional
// subtitle and a check box (layouts 1, 3, 4) or a radio button (layouts 2, 5). Layout 1 serves the
// document types and the request states and types, 2 the request categories, 3 the seafarers of
// the crew sheet, 4 the users of the share sheets, and any other number the ship row (5).
//
//   new DocumentTypeWidget({.position = i, .screenNumber = 3, .layout = 1, .title = type,
//                           .isChecked = holds(ticked, type)}, store);
//
// The row keeps no state: a change updates the sheet's cells through the list's view model, and
// the sheet rebuilds its rows from those cells.
#pragma once

#include "model/person_object.h"
#include "state/all_cells.h"

#include <QWidget>

class QAbstractButton;

namespace tw::kit {

struct DocumentTypeWidgetFields {
    int position = 0;
    int screenNumber = 0;
    int layout = 1;
    QString title;
    QString subtitle;
    bool isChecked = false;
    int radioValue = -1;
    int radioGroupValue = -1;
    int listKind = 0;
    int shareSheetKind = 0;
    state::RowList<PersonObject> persons = state::newList<std::shared_ptr<PersonObject>>();
};

// The layout drawn for a layout number: 1 to 4 as asked, any other number 5.
int drawnTypeRowLayout(int layout);

// The change of the row's control: toggles the row's entry in its ticked list, or chooses it.
void changeTypeRow(state::Store& store, const DocumentTypeWidgetFields& fields);

// The five layouts; each takes only the fields it shows or changes.
QWidget* listTileType1(state::Store& store, int position, int screenNumber, const QString& title, bool isChecked,
                       int listKind);
QWidget* listTileType2(state::Store& store, int position, int screenNumber, const QString& title, int radioValue,
                       int radioGroupValue);
QWidget* listTileType3(state::Store& store, int position, int screenNumber, const QString& title,
                       const QString& subtitle, bool isChecked);
QWidget* listTileType4(state::Store& store, int position, const QString& title, const QString& subtitle, bool isChecked,
                       int shareSheetKind, const state::RowList<PersonObject>& persons);
QWidget* listTileType5(state::Store& store, int position, const QString& title, const QString& subtitle, int radioValue,
                       int radioGroupValue);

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
