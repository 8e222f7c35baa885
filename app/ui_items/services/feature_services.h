// The sheets, dialogs and operations of the document features that the kit opens or calls. Each
// feature registers its own when the application starts; until then the kit's call does nothing
// and a sheet or dialog of that number is empty.
#pragma once

#include "state/store.h"
#include "ui_items/dispatch/sheet.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QWidget>

#include <functional>
#include <map>

namespace tw::kit {

struct MyModalFields;
struct MyDialogFields;

// Builds the content of a sheet; context is the widget that opens it.
using SheetBuilder = std::function<QWidget*(const MyModalFields& modal, QWidget* context, state::Store& store)>;
using DialogBuilder = std::function<QWidget*(const MyDialogFields& dialog, QWidget* context, state::Store& store)>;

struct FeatureServices {
    // ShareDocumentsModalModelImp::addToListOfNifsToBeShared, called by the NIF field on save.
    std::function<void(state::Store& store, const QString& nif)> addToListOfNifsToBeShared;
    // CrewDocumentsImp::setCrewDocumentsAddCrewModalState and CrewDocumentsImp::getMaritimesBD, called
    // by the add button of the crews' bar after it opens the crew editor.
    std::function<void(state::Store& store, const QString& mode)> setCrewDocumentsAddCrewModalState;
    std::function<QCoro::Task<>(state::Store& store)> getMaritimesBD;
    // The sheets of the features (all but the kit's DocumentTypes and ListFilter).
    std::map<Sheet, SheetBuilder> sheets;
    // The fraction of the window's height of the feature sheets that do not open at the kit's.
    std::map<Sheet, double> sheetHeights;
    // BottomAppBarCheckedDocs: the bar of actions on the selected rows of a document list, by
    // its screen kind (2, 3, 4, 6), shown in the list's bottom slot while the tab bar is hidden.
    std::function<QWidget*(int kind, QWidget* parent, state::Store& store)> checkedDocumentsBar;
    // The dialogs of the features, by dialog number (2, 3, 5, 7).
    std::map<int, DialogBuilder> dialogs;
    // bottomAppBarSynchronization: the bottom bar of a synchronisation list, by the list's kind
    // (0 to import, 1 to update, 2 shared with the user, 3 expired).
    std::function<QWidget*(int kind, QWidget* parent, state::Store& store)> synchronizationBar;
    // The update of the ticked documents of a browsing list (screen kind 2, 3, 4 or 6), started by
    // the Update button of the bar of selected documents; context is the bar's screen.
    std::function<QCoro::Task<>(QWidget* context, state::Store& store, int kind)> updateCheckedDocuments;
};

// The one registry, filled by the features when the application starts.
FeatureServices& featureServices();

}  // namespace tw::kit
