// Sheets 8 and 10: the persons whose access to the user's documents is to end. Sheet 8 lists the
// persons one document is shared with, with a search by name or NIF; sheet 10 one closed panel per
// ticked document that has shares, with a search by holder or document type. Both end in a
// confirmation and then the Confirm PIN screen. Ticks and search mode live in the sharing cells.
#pragma once

#include "state/coalesced_update.h"
#include "state/store.h"
#include "ui_items/sheets/search_sheet.h"

namespace tw::sharing_ui {

// What sheets 8 and 10 share: the header and its search mode, the rows in a scroll area, the foot
// bar shown while persons are ticked with its confirmation, and the back step. Each sheet names
// its own cells and view model through the hooks; the sheets are made through the feature
// services (sheets 8 and 10), with the object names "CancelShareDocumentsSheet" and
// "CancelShareSeveralDocumentsSheet".
class CancelShareSheet : public kit::SearchSheet {
    Q_OBJECT
public:
    void back();
    void closeSearch();

protected:
    CancelShareSheet(state::Store& store, const QString& title, const QString& hint, QWidget* parent);

    // The end of a sheet's constructor: the sheet is drawn now and again, once per event, after
    // any change of these cells.
    template <typename... Cells>
    void watchAndDraw(const Cells&... cells) {
        auto* update = new state::CoalescedUpdate(this, [this] { rebuild(); });
        (store_.watch(cells, this, [update] { update->request(); }), ...);
        rebuild();
    }

    virtual bool searching() const = 0;
    virtual void setSearching(bool searching) = 0;
    virtual void search(const QString& text) = 0;
    // The shown list back to the full one.
    virtual void showAll() = 0;
    virtual void untickAll() = 0;
    virtual bool footShown() const = 0;
    virtual int tickedCount() const = 0;
    // The rows, drawn anew.
    virtual QWidget* content() = 0;

    state::Store& store_;

private:
    void rebuild();
};

}  // namespace tw::sharing_ui
