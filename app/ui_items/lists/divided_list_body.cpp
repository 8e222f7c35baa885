#include "ui_items/lists/divided_list_body.h"

#include "l10n/documents_texts.h"
#include "ui_items/basics/small_components.h"
#include "ui_items/look.h"

#include <QLabel>
#include <QVBoxLayout>

namespace tw::kit {

DividedListBody::DividedListBody(QWidget* parent) : QStackedWidget(parent) {
    progress_ = centredText(this);
    progress_->setText(text(l10n::documents::kLoading));
    progress_->setAccessibleName(progress_->text());
    addWidget(progress_);
    list_ = new QScrollArea(this);
    list_->setWidgetResizable(true);
    list_->setFrameShape(QFrame::NoFrame);
    list_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    addWidget(list_);
    message_ = centredText(this);
    addWidget(message_);
}

void DividedListBody::showLoading() { setCurrentWidget(progress_); }

void DividedListBody::showMessage(const QString& text) {
    message_->setText(text);
    message_->setAccessibleName(text);
    setCurrentWidget(message_);
}

void DividedListBody::showRows(int count, const std::function<QWidget*(int position, QWidget* holder)>& makeRow) {
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    for (int i = 0; i < count; ++i) {
        if (i > 0) column->addWidget(new MyTileDivider(content));
        column->addWidget(makeRow(i, content));
    }
    column->addStretch(1);
    if (QWidget* old = list_->takeWidget()) old->deleteLater();
    list_->setWidget(content);
    setCurrentWidget(list_);
}

void DividedListBody::showView(QWidget* view) {
    if (indexOf(view) < 0) addWidget(view);
    setCurrentWidget(view);
}

}  // namespace tw::kit
