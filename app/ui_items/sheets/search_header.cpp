#include "ui_items/sheets/search_header.h"

#include "ui_items/basics/icon_button.h"
#include "ui_items/basics/my_label.h"
#include "ui_items/look.h"

#include <QHBoxLayout>
#include <QLineEdit>

namespace tw::kit {

namespace {

void nameButton(IconButton* button, const l10n::TextPair* name) {
    if (name) button->setAccessibleName(text(*name));
}

}  // namespace

SearchHeader::SearchHeader(const QString& title, const QString& hint, SearchHeaderLook look, QWidget* parent)
    : QWidget(parent), look_(std::move(look)) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(px(look_.margins.left()), px(look_.margins.top()), px(look_.margins.right()),
                            px(look_.margins.bottom()));
    auto* back = new IconButton({.icon = Icon::ArrowBack, .colour = look_.iconColour});
    nameButton(back, look_.backName);
    connect(back, &QAbstractButton::clicked, this, &SearchHeader::backPressed);
    title_ = new MyLabel({.text = title,
                          .color = look_.titleColour,
                          .fontSize = look_.titleSize,
                          .fontFamily = look_.titleFamily.isEmpty() ? kSemiBold : look_.titleFamily});
    field_ = new QLineEdit;
    field_->setFrame(look_.fieldFrame);
    field_->setFont(face(look_.fieldFamily.isEmpty() ? kMedium : look_.fieldFamily, look_.fieldSize));
    toggle_ = new IconButton({.icon = Icon::Search, .colour = look_.iconColour});
    connect(toggle_, &QAbstractButton::clicked, this,
            [this] { searching_ ? Q_EMIT closeSearchPressed() : Q_EMIT searchPressed(); });
    row->addWidget(back);
    row->addWidget(title_, 1);
    row->addWidget(field_, 1);
    row->addWidget(toggle_);
    toggle_->setVisible(look_.searchable);
    setTexts(title, hint);
    showSearch(false);
}

void SearchHeader::setTexts(const QString& title, const QString& hint) {
    title_->setText(title);
    field_->setPlaceholderText(hint);
    field_->setAccessibleName(hint);
}

void SearchHeader::showSearch(bool searching) {
    const bool opened = searching && !searching_;
    searching_ = searching;
    title_->setVisible(!searching);
    field_->setVisible(searching);
    toggle_->setSymbol(searching ? Icon::Close : Icon::Search);
    nameButton(toggle_, searching ? look_.closeSearchName : look_.searchName);
    if (opened) field_->setFocus(Qt::OtherFocusReason);
}

}  // namespace tw::kit
