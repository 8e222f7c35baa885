// The rows of a long document list as a Qt item model, so that a QListView with a painting
// delegate draws only the rows in sight instead of one widget per row. The records may be of any
// kind (stored documents, documents offered by the backend, newer versions): the screen says how
// one record is shown.
#pragma once

#include "state/all_cells.h"
#include "ui_items/rows/document_item.h"

#include <QAbstractListModel>

#include <algorithm>
#include <functional>
#include <memory>

namespace tw::kit {

// How a screen shows one record of its list: the row fields without isChecked, which the model
// takes from the list's ticked rows.
template <typename Row>
using RowFieldsFor = std::function<DocumentItemFields(const Row& row, int position)>;
using DocumentRowFields = RowFieldsFor<GeneralDocumentsObject>;

template <typename Row>
struct RowListCells {
    const state::Cell<state::RowList<Row>>* shown;
    // Null for lists without check boxes.
    const state::Cell<state::RowList<Row>>* ticked = nullptr;
    // Negated when the shown list was changed in place; null when it never is.
    const state::Cell<bool>* refreshFlag = nullptr;
};
using DocumentListCells = RowListCells<GeneralDocumentsObject>;

class DocumentListModel : public QAbstractListModel {
    Q_OBJECT
public:
    template <typename Row>
    DocumentListModel(state::Store& store, RowListCells<Row> cells, RowFieldsFor<Row> fieldsFor,
                      QObject* parent = nullptr)
        : QAbstractListModel(parent),
          store_(store),
          rows_(std::make_unique<RowsOf<Row>>(store, cells, std::move(fieldsFor))),
          shownCount_(rows_->size()) {
        store_.watch(*cells.shown, this, [this] { reload(); });
        if (cells.refreshFlag) store_.watch(*cells.refreshFlag, this, [this] { reload(); });
        if (cells.ticked) store_.watch(*cells.ticked, this, [this] { reload(); });
    }
    ~DocumentListModel() override;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    // False for a position past the end of a list that was emptied in place and not yet reset.
    bool hasRow(int position) const;
    DocumentItemFields fieldsAt(int position) const;
    state::Store& store() const { return store_; }

private:
    // The shown rows of one list as last taken from its cell, whatever their records.
    class Rows {
    public:
        virtual ~Rows() = default;
        // Whether the cell still holds the list taken, at the given length.
        virtual bool isCurrent(int count) const = 0;
        virtual void take() = 0;
        virtual int size() const = 0;
        virtual DocumentItemFields fieldsAt(int position) const = 0;
    };

    template <typename Row>
    class RowsOf final : public Rows {
    public:
        RowsOf(state::Store& store, RowListCells<Row> cells, RowFieldsFor<Row> fieldsFor)
            : store_(store), cells_(cells), fieldsFor_(std::move(fieldsFor)), rows_(store.read(*cells.shown)) {}
        bool isCurrent(int count) const override {
            const auto& shown = store_.read(*cells_.shown);
            return shown == rows_ && int(shown->size()) == count;
        }
        void take() override { rows_ = store_.read(*cells_.shown); }
        int size() const override { return int(rows_->size()); }
        DocumentItemFields fieldsAt(int position) const override {
            const auto& row = rows_->at(size_t(position));
            if (!row) return {};
            DocumentItemFields fields = fieldsFor_(*row, position);
            fields.position = position;
            const auto ticked = cells_.ticked ? store_.read(*cells_.ticked) : nullptr;
            fields.isChecked = ticked && std::find(ticked->begin(), ticked->end(), row) != ticked->end();
            return fields;
        }

    private:
        state::Store& store_;
        RowListCells<Row> cells_;
        RowFieldsFor<Row> fieldsFor_;
        state::RowList<Row> rows_;
    };

    void reload();

    state::Store& store_;
    std::unique_ptr<Rows> rows_;
    // The row count the views were last told; a list changed in place differs until its reset.
    int shownCount_ = 0;
};

}  // namespace tw::kit
