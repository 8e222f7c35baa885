#include "ui_items/sheets/search_sheet.h"

#include "toolkit/popup.h"
#include "ui_items/look.h"

#include <QLineEdit>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tw::kit {

void replaceRows(QScrollArea* area, QWidget* content) {
    if (QWidget* old = area->takeWidget()) {
        old->hide();
        old->deleteLater();
    }
    area->setWidget(content);
}

SearchSheet::SearchSheet(const QString& title, const QString& hint, SearchSheetLook look, QWidget* parent)
    : QWidget(parent),
      header_(new SearchHeader(title, hint, look.header)),
      body_(new QVBoxLayout),
      rowsArea_(new QScrollArea),
      footSlot_(new QVBoxLayout) {
    style::fillBackground(this, style::modalBackgroundColor);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(px(look.margins.left()), px(look.margins.top()), px(look.margins.right()),
                               px(look.margins.bottom()));
    column->setSpacing(0);
    column->addWidget(header_);
    rowsArea_->setWidgetResizable(true);
    rowsArea_->setFrameShape(QFrame::NoFrame);
    if (look.scrollBarAlwaysOn) rowsArea_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    rowsArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    body_->setContentsMargins(0, 0, 0, 0);
    body_->setSpacing(0);
    if (look.rowsInBody) body_->addWidget(rowsArea_, 1);
    column->addLayout(body_, 1);
    footSlot_->setContentsMargins(0, 0, 0, 0);
    column->addLayout(footSlot_);
}

QLineEdit* SearchSheet::searchField() const { return header_->field(); }

QWidget* SearchSheet::rows() const { return rowsArea_->widget(); }

void SearchSheet::setRows(QWidget* content) { replaceRows(rowsArea_, content); }

void SearchSheet::setFoot(QWidget* foot) {
    if (foot_) {
        foot_->hide();
        foot_->deleteLater();
    }
    foot_ = foot;
    if (foot_) footSlot_->addWidget(foot_);
}

void SearchSheet::closeSheet() {
    if (auto* popup = ui::Popup::of(this)) popup->dismiss();
}

}  // namespace tw::kit
