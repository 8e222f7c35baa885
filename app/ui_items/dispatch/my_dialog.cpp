#include "ui_items/dispatch/my_dialog.h"

#include "style/general_style.h"
#include "toolkit/app_host.h"
#include "toolkit/popup.h"
#include "ui_items/basics/my_button.h"
#include "ui_items/look.h"
#include "ui_items/services/feature_services.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace tw::kit {

namespace {

QLabel* blackText(const QString& text, const QString& family, double units, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setFont(face(family, units));
    QPalette colours = label->palette();
    colours.setColor(QPalette::WindowText, style::neutral1);
    label->setPalette(colours);
    return label;
}

bool isGeneric(int number) { return number == 1 || number == 4 || number == 6; }

}  // namespace

MyDialog::MyDialog(MyDialogFields fields, state::Store& store, QWidget* context, QWidget* parent)
    : QWidget(parent), fields_(std::move(fields)) {
    // The popup only dims the screen: the dialog draws its own card.
    style::fillBackground(this, Qt::white);
    if (isGeneric(fields_.dialogNumber)) {
        buildGeneric();
        return;
    }
    const auto& dialogs = featureServices().dialogs;
    const auto found = dialogs.find(fields_.dialogNumber);
    QWidget* content = found != dialogs.end() && found->second ? found->second(fields_, context, store) : nullptr;
    empty_ = !content;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    if (content) column->addWidget(content);
}

void MyDialog::buildGeneric() {
    const int number = fields_.dialogNumber;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(px(24), px(24), px(24), 0);
    column->setSpacing(px(16));
    column->addWidget(blackText(fields_.title.value_or(QString()), kMedium, 20, this));
    if (number == 4) {
        auto* texts = new QVBoxLayout;
        texts->setSpacing(px(4));
        texts->addWidget(blackText(fields_.question.value_or(QString()), kSemiBold, 16, this));
        if (!fields_.info.value_or(QString()).isEmpty()) texts->addWidget(blackText(*fields_.info, kRegular, 16, this));
        column->addLayout(texts);
    } else {
        column->addWidget(blackText(fields_.text.value_or(QString()), kRegular, 16, this));
    }
    if (number == 6) {
        right_ = new MyButton({.variant = ButtonVariant::Filled,
                               .text = fields_.rightButtonText.value_or(QString()),
                               .onPressed = fields_.onRightPressed},
                              nullptr, this);
        right_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        auto* row = new QHBoxLayout;
        row->setContentsMargins(px(16) - px(24), 0, px(16) - px(24), 0);
        row->addWidget(right_);
        column->addLayout(row);
        column->addSpacing(20);
        return;
    }
    left_ = new MyButton({.variant = ButtonVariant::DarkText,
                          .text = fields_.leftButtonText.value_or(QString()).toUpper(),
                          .onPressed = fields_.onLeftPressed},
                         nullptr, this);
    right_ = new MyButton({.variant = ButtonVariant::Filled,
                           .text = fields_.rightButtonText.value_or(QString()).toUpper(),
                           .onPressed = fields_.onRightPressed},
                          nullptr, this);
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(left_);
    row->addStretch();
    row->addWidget(right_);
    row->addStretch();
    column->addLayout(row);
    column->addSpacing(number == 4 ? 20 : px(20));
}

QStringList MyDialog::shownTexts() const {
    QStringList texts;
    for (const QLabel* label : findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) texts << label->text();
    return texts;
}

ui::Popup* openDialog(QWidget* context, state::Store& store, MyDialogFields fields) {
    // Dialogs 5 and 7 end only through their own controls, which do what their closing needs.
    const bool dismissible = fields.dialogNumber != 5 && fields.dialogNumber != 7;
    return ui::showDialog(context, new MyDialog(std::move(fields), store, context),
                          {.dismissible = dismissible, .closesOnBack = dismissible});
}

void closeDialog(QWidget* widget) {
    ui::Popup* holder = ui::Popup::of(widget);
    if (holder && holder->kind() == ui::Popup::Kind::Dialog) {
        holder->dismiss();
        return;
    }
    // A widget of a screen or of a sheet: the dialog is the one over it. The sheet itself stays,
    // and so does a sheet that is on top when no dialog is.
    ui::AppHost* host = ui::AppHost::of(widget);
    if (!host) host = ui::AppHost::current();
    ui::Popup* top = host ? host->topPopup() : nullptr;
    if (top && top != holder && top->kind() == ui::Popup::Kind::Dialog) top->dismiss();
}

}  // namespace tw::kit
