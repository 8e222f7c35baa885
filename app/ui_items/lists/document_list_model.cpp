#include "ui_items/lists/document_list_model.h"

namespace tw::kit {

DocumentListModel::~DocumentListModel() = default;

void DocumentListModel::reload() {
    // The same rows with other ticks: repaint them and keep the view's current row and scroll.
    if (rows_->isCurrent(shownCount_)) {
        if (shownCount_ > 0) Q_EMIT dataChanged(index(0), index(shownCount_ - 1));
        return;
    }
    beginResetModel();
    rows_->take();
    shownCount_ = rows_->size();
    endResetModel();
}

int DocumentListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : shownCount_; }

bool DocumentListModel::hasRow(int position) const {
    // A list emptied in place keeps its old count until the views are told.
    return position >= 0 && position < shownCount_ && position < rows_->size();
}

DocumentItemFields DocumentListModel::fieldsAt(int position) const {
    return hasRow(position) ? rows_->fieldsAt(position) : DocumentItemFields{};
}

QVariant DocumentListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::AccessibleTextRole)) return {};
    return rowName(fieldsAt(index.row()));
}

}  // namespace tw::kit
