// A long document list: a QListView whose delegate paints each row with DocumentItem's painter
// and hands ticks to the same tick rules as the row widget. Its rows are pressed and ticked
// through assistive technology and the keyboard as the row widgets are.
#pragma once

#include "ui_items/lists/document_list_model.h"
#include "ui_items/lists/pressable_rows.h"

#include <QListView>
#include <QStyledItemDelegate>

namespace tw::kit {

class DocumentRowDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit DocumentRowDelegate(const DocumentListModel& model, QObject* parent = nullptr);
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

protected:
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

private:
    const DocumentListModel& model_;
};

class DocumentListView : public QListView, public PressableRows {
    Q_OBJECT
public:
    template <typename Row>
    DocumentListView(state::Store& store, RowListCells<Row> cells, RowFieldsFor<Row> fieldsFor,
                     QWidget* parent = nullptr)
        : DocumentListView(new DocumentListModel(store, cells, std::move(fieldsFor)), parent) {}
    // The stored documents, whose fields may come from a lambda.
    DocumentListView(state::Store& store, DocumentListCells cells, DocumentRowFields fieldsFor,
                     QWidget* parent = nullptr);
    DocumentListModel& listModel() const { return *model_; }

    QString rowName(int row) const override;
    bool canPressRow(int row) const override;
    void pressRow(int row) override;
    bool isRowCheckable(int row) const override;
    bool isRowTicked(int row) const override;
    void toggleRow(int row) override;

private:
    // Takes the model as its child.
    DocumentListView(DocumentListModel* model, QWidget* parent);
    DocumentListModel* model_;
};

}  // namespace tw::kit
