#include "ui_items/lists/document_list_model.h"

#include "ui_items/lists/list_rules.h"

namespace tw::kit {

DocumentListModel::DocumentListModel(state::Store& store, DocumentListCells cells, DocumentRowFields fieldsFor,
                                     QObject* parent)
    : QAbstractListModel(parent), store_(store), cells_(cells), fieldsFor_(std::move(fieldsFor)),
      rows_(store.read(*cells.shown)), shownCount_(int(rows_->size())) {
    store_.watch(*cells_.shown, this, [this] { reload(); });
    if (cells_.refreshFlag) store_.watch(*cells_.refreshFlag, this, [this] { reload(); });
    if (cells_.ticked) store_.watch(*cells_.ticked, this, [this] { reload(); });
}

void DocumentListModel::reload() {
    const auto shown = store_.read(*cells_.shown);
    // The same rows with other ticks: repaint them and keep the view's current row and scroll.
    if (shown == rows_ && int(shown->size()) == shownCount_) {
        if (shownCount_ > 0) Q_EMIT dataChanged(index(0), index(shownCount_ - 1));
        return;
    }
    beginResetModel();
    rows_ = shown;
    shownCount_ = int(rows_->size());
    endResetModel();
}

int DocumentListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : shownCount_; }

std::shared_ptr<GeneralDocumentsObject> DocumentListModel::rowAt(int position) const {
    return position >= 0 && position < shownCount_ && position < int(rows_->size()) ? rows_->at(position) : nullptr;
}

DocumentItemFields DocumentListModel::fieldsAt(int position) const {
    const auto row = rowAt(position);
    if (!row) return {};
    DocumentItemFields fields = fieldsFor_(*row, position);
    fields.position = position;
    fields.isChecked = cells_.ticked && holds(store_.read(*cells_.ticked), row);
    return fields;
}

QVariant DocumentListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::AccessibleTextRole)) return {};
    return fieldsAt(index.row()).secondText;
}

}  // namespace tw::kit
