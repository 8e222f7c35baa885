// A checklist in a sheet: a list of texts with a tick (or a radio) each, its own search, and, once
// something is chosen, Clean and Apply in the foot bar. What it lists and what its controls do
// come from a ChecklistSource: the document types of a list (the kit's sheet 0) and the request
// filter's pickers are two sources of the one sheet.
#pragma once

#include "state/store.h"
#include "ui_items/sheets/foot_bar.h"
#include "ui_items/sheets/search_sheet.h"

#include <functional>

class QBoxLayout;

namespace tw::kit {

struct ChecklistSource {
    l10n::TextPair title;
    l10n::TextPair hint;
    FootBarLook foot;
    // The search mode and the foot's visibility as the cells hold them, read at each draw.
    std::function<bool()> readSearching;
    std::function<bool()> footShown;
    // Adds one row per shown text.
    std::function<void(QBoxLayout* rows)> addRows;
    // Calls redraw after any change of the cells the sheet shows (at once, or once per operation).
    std::function<void(QObject* receiver, std::function<void()> redraw)> watch;
    std::function<void(bool searching)> setSearching;
    // The query's matches shown (all for an empty query), and the lines it prints.
    std::function<void(const QString& query)> search;
    // The full list shown again.
    std::function<void()> showAll;
    // What back, Clean and Apply do to the cells; closeOnClean: Clean also closes the sheet.
    std::function<void()> back;
    std::function<void()> clean;
    bool closeOnClean = true;
    std::function<void()> apply;
};

// The console line of a search's matches ("Sugestoes: [a, b]").
void printSuggestions(const state::TextList& matches);

class ChecklistSheet : public SearchSheet {
    Q_OBJECT
public:
    explicit ChecklistSheet(ChecklistSource source, QWidget* parent = nullptr);

    // The controls, as the user reaches them.
    void back();
    void openSearch();
    void closeSearch();
    void search(const QString& query);
    void clean();
    void apply();

private:
    void redraw();

    ChecklistSource source_;
};

}  // namespace tw::kit
