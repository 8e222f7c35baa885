#include "ui_items/lists/document_list_view.h"

#include "ui_items/look.h"

#include <QMouseEvent>
#include <QPainter>

namespace tw::kit {

DocumentRowDelegate::DocumentRowDelegate(const DocumentListModel& model, QObject* parent)
    : QStyledItemDelegate(parent), model_(model) {}

void DocumentRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    // A row of a list emptied in place, as a closing screen fades out: nothing to draw.
    if (!model_.hasRow(index.row())) return;
    const DocumentItemFields fields = model_.fieldsAt(index.row());
    // The current row of a focused list is lit as a row under the mouse, so the keyboard's place shows.
    const bool lit = option.state.testFlag(QStyle::State_MouseOver) || option.state.testFlag(QStyle::State_HasFocus);
    DocumentItem::paintRow(*painter, option.rect, fields, bool(fields.onTap) && lit);
}

QSize DocumentRowDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const {
    return {px(360), DocumentItem::rowHeight(model_.fieldsAt(index.row()))};
}

bool DocumentRowDelegate::editorEvent(QEvent* event, QAbstractItemModel*, const QStyleOptionViewItem& option,
                                      const QModelIndex& index) {
    if (event->type() != QEvent::MouseButtonRelease) return false;
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() != Qt::LeftButton || !option.rect.contains(mouse->position().toPoint())) return false;
    const DocumentItemFields fields = model_.fieldsAt(index.row());
    const QRect check = DocumentItem::checkBoxRectIn(option.rect, fields);
    // The same touch margin around the check box as the row widget gives.
    if (!check.isNull() && check.adjusted(-px(8), -px(8), px(8), px(8)).contains(mouse->position().toPoint())) {
        tickDocumentRow(model_.store(), fields);
        return true;
    }
    if (!fields.onTap) return false;
    fields.onTap();
    return true;
}

DocumentListView::DocumentListView(state::Store& store, DocumentListCells cells, DocumentRowFields fieldsFor,
                                   QWidget* parent)
    : DocumentListView(new DocumentListModel(store, cells, std::move(fieldsFor)), parent) {}

DocumentListView::DocumentListView(DocumentListModel* model, QWidget* parent) : QListView(parent), model_(model) {
    model_->setParent(this);
    setModel(model_);
    setItemDelegate(new DocumentRowDelegate(*model_, this));
    // Every row of one list has one layout, so one height: the view need not measure each row.
    setUniformItemSizes(true);
    setMouseTracking(true);
    setSelectionMode(QAbstractItemView::NoSelection);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setFrameShape(QFrame::NoFrame);
    // Rows fit the width: their texts are cut with an ellipsis.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    makeRowsPressable(this);
}

QString DocumentListView::rowName(int row) const { return tw::kit::rowName(model_->fieldsAt(row)); }

bool DocumentListView::canPressRow(int row) const { return bool(model_->fieldsAt(row).onTap); }

void DocumentListView::pressRow(int row) {
    const DocumentItemFields fields = model_->fieldsAt(row);
    if (fields.onTap) fields.onTap();
}

bool DocumentListView::isRowCheckable(int row) const {
    return model_->hasRow(row) && rowHasCheckBox(model_->fieldsAt(row));
}

bool DocumentListView::isRowTicked(int row) const { return model_->fieldsAt(row).isChecked; }

void DocumentListView::toggleRow(int row) {
    if (isRowCheckable(row)) tickDocumentRow(model_->store(), model_->fieldsAt(row));
}

}  // namespace tw::kit
