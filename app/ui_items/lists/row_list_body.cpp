#include "ui_items/lists/row_list_body.h"

#include "toolkit/navigator.h"
#include "ui_items/look.h"

#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tw::kit {

RowListBody::RowListBody(state::Store& store, QWidget* parent)
    : QStackedWidget(parent),
      store_(store),
      progress_(centredText(this)),
      area_(new QScrollArea(this)),
      column_(new QWidget),
      rowsLayout_(new QVBoxLayout(column_)),
      message_(centredText(this)) {
    rowsLayout_->setContentsMargins(0, 0, 0, 0);
    rowsLayout_->setSpacing(0);
    rowsLayout_->addStretch(1);
    area_->setWidget(column_);
    area_->setWidgetResizable(true);
    area_->setFrameShape(QFrame::NoFrame);
    area_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    addWidget(progress_);
    addWidget(area_);
    addWidget(message_);
}

void RowListBody::showLoading(const QString& text) {
    progress_->setText(text);
    progress_->setAccessibleName(text);
    setCurrentWidget(progress_);
}

void RowListBody::clearRows() {
    // Out of the tree at once, deleted once the event that may be running on one of them is over.
    for (DocumentItem* old : rows()) {
        rowsLayout_->removeWidget(old);
        old->hide();
        old->setParent(nullptr);
        old->deleteLater();
    }
}

void RowListBody::showRows(const std::vector<DocumentItemFields>& rows) {
    clearRows();
    int at = 0;
    for (const DocumentItemFields& fields : rows)
        rowsLayout_->insertWidget(at++, new DocumentItem(fields, store_, column_));
    setCurrentWidget(area_);
}

void RowListBody::showMessage(const QString& text) {
    clearRows();
    message_->setText(text);
    message_->setAccessibleName(text);
    setCurrentWidget(message_);
}

bool RowListBody::isOnTop() const {
    const ui::Navigator* navigator = ui::Navigator::of(this);
    const QWidget* top = navigator ? navigator->top() : nullptr;
    return top && top->isAncestorOf(this);
}

std::vector<DocumentItem*> RowListBody::rows() const {
    std::vector<DocumentItem*> shown;
    for (int i = 0; i < rowsLayout_->count(); ++i)
        if (auto* row = qobject_cast<DocumentItem*>(rowsLayout_->itemAt(i)->widget())) shown.push_back(row);
    return shown;
}

}  // namespace tw::kit
