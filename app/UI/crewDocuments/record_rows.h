// The rows of a short list of records (crews, crew members): kit rows separated by the tile
// divider, in a scroll area whose scroll bar always shows. Rebuilt whole at each redraw.
#pragma once

#include "state/store.h"
#include "ui_items/rows/document_item.h"

#include <QList>
#include <QScrollArea>

namespace tw::crew {

class RecordRows : public QScrollArea {
    Q_OBJECT
public:
    RecordRows(state::Store& store, QWidget* parent = nullptr);
    void setRows(const QList<kit::DocumentItemFields>& rows);
    QList<kit::DocumentItem*> rows() const;

private:
    state::Store& store_;
};

}  // namespace tw::crew
