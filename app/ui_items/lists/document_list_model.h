// The rows of a long document list as a Qt item model, so that a QListView with a painting
// delegate draws only the rows in sight instead of one widget per row.
#pragma once

#include "state/all_cells.h"
#include "ui_items/rows/document_item.h"

#include <QAbstractListModel>

#include <functional>

namespace tw::kit {

// How a screen shows one record of its list: the row fields without isChecked, which the model
// takes from the list's ticked rows.
using DocumentRowFields = std::function<DocumentItemFields(const GeneralDocumentsObject& row, int position)>;

struct DocumentListCells {
    const state::Cell<state::RowList<GeneralDocumentsObject>>* shown;
    // Null for lists without check boxes.
    const state::Cell<state::RowList<GeneralDocumentsObject>>* ticked = nullptr;
    // Negated when the shown list was changed in place; null when it never is.
    const state::Cell<bool>* refreshFlag = nullptr;
};

class DocumentListModel : public QAbstractListModel {
    Q_OBJECT
public:
    DocumentListModel(state::Store& store, DocumentListCells cells, DocumentRowFields fieldsFor, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    std::shared_ptr<GeneralDocumentsObject> rowAt(int position) const;
    DocumentItemFields fieldsAt(int position) const;
    state::Store& store() const { return store_; }

private:
    void reload();

    state::Store& store_;
    DocumentListCells cells_;
    DocumentRowFields fieldsFor_;
    state::RowList<GeneralDocumentsObject> rows_;
    // The row count the views were last told; a list changed in place differs until its reset.
    int shownCount_ = 0;
};

}  // namespace tw::kit
