// Sheets 8 and 10: the persons whose access to the user's documents is to end. Sheet 8 lists the
// persons one document is shared with, with a search by name or NIF; sheet 10 one closed panel per
// ticked document that has shares, with a search by holder or document type. Both end in a
// confirmation and then the Confirm PIN screen. Ticks and search mode live in the sharing cells.
#pragma once

#include "state/store.h"
#include "ui_items/sheets/search_sheet.h"

namespace tw::sharing_ui {

struct CancelShareKind;

// One class for both sheets: the header and its search mode, the rows in a scroll area, the foot
// bar shown while persons are ticked with its confirmation, and the back step. What tells them
// apart (cells, texts, view model calls, rows) is a kind of the source file; the sheets are made
// through the feature services (sheets 8 and 10), with the object names
// "CancelShareDocumentsSheet" and "CancelShareSeveralDocumentsSheet".
class CancelShareSheet final : public kit::SearchSheet {
    Q_OBJECT
public:
    CancelShareSheet(const CancelShareKind& kind, state::Store& store, QWidget* parent = nullptr);

    void back();
    void closeSearch();

private:
    // Draws the sheet anew: once per event after any change of the kind's cells.
    void rebuild();

    const CancelShareKind& kind_;
    state::Store& store_;
};

}  // namespace tw::sharing_ui
