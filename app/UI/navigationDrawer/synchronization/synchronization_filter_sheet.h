// The filter sheets of the synchronisation lists: sheet 2 for the documents to import (screen 7),
// sheet 3 for those to update (8), shared with the user (9) and expired (10). A text on the
// holder's or ship's name, the list's first date (not on screen 7) and the issue date; "Aplicar"
// shows the full list's rows that meet them, "Limpar" empties them and shows every row. The
// criteria live in the list's cells, so they are there again when the sheet reopens.
#pragma once

#include "ui_items/dispatch/my_modal.h"
#include "ui_items/sheets/filter_sheet_parts.h"

#include <QWidget>

namespace tw::sync_hub {

class SynchronizationFilterSheet : public QWidget {
    Q_OBJECT
public:
    SynchronizationFilterSheet(const kit::MyModalFields& fields, state::Store& store, QWidget* parent = nullptr);

    QLineEdit* ownershipField() const { return ownership_; }
    // Null on screen 7.
    kit::DateFilterField* firstDateField() const { return firstDate_; }
    kit::DateFilterField* issueDateField() const { return issueDate_; }

    void apply();
    void clean();

    // The criteria's cells: the sheet of screen 7 reads the import list's own, sheet 3 those its
    // opener hands in.
    struct CriteriaCells {
        const state::Cell<QString>* text = nullptr;
        const state::Cell<std::shared_ptr<state::TextController>>* controller = nullptr;
        const state::Cell<state::OptionalDate>* firstDate = nullptr;
        const state::Cell<state::OptionalDate>* issueDate = nullptr;
    };

private:
    void close();

    int screen_;
    CriteriaCells cells_;
    state::Store& store_;
    QLineEdit* ownership_ = nullptr;
    kit::DateFilterField* firstDate_ = nullptr;
    kit::DateFilterField* issueDate_ = nullptr;
};

}  // namespace tw::sync_hub
