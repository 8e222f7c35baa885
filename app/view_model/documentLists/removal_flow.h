// The removal of stored documents from a document list, as the options of one document and the
// bar of the ticked rows ask for it: one flow for every list, whose differences are the rows of
// one table (what is read again, which lists redraw, the tab bar, the texts and console lines).
#pragma once

#include "ui_items/lists/list_screen.h"
#include "view_model/documentLists/document_list_imp.h"
#include "view_model/documentLists/removal_outcome.h"

#include <QCoro/QCoroTask>

namespace tw::documents {

// Where the removal was asked: the options sheet of one document, or the bar of a list's ticked
// rows. They tell the outcome in their own words and go back by their own steps.
enum class RemovalSource { OneDocument, Selection };

// Removes the documents of the list, reads again what the removal changed (the list itself, or
// the list above when its subject is left without documents), toggles the refresh flags and the
// tab bar, and gives what to tell. Never throws: the console says what failed. Touches nothing of
// store once it is gone (the outcome is then of no use).
QCoro::Task<RemovalOutcome> removeListDocuments(state::Store& store, kit::ListScreen screen, RemovalSource source,
                                                Documents documents);

}  // namespace tw::documents
