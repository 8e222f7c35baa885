#include "UI/sharing/sheet_parts.h"

#include "l10n/sharing_texts.h"
#include "toolkit/popup.h"
#include "ui_items/basics/my_button.h"
#include "ui_items/dispatch/my_dialog.h"
#include "ui_items/look.h"
#include "ui_items/rows/document_type_widget.h"
#include "utils/convert.h"

#include <QBoxLayout>
#include <QPainter>

#include <algorithm>

namespace tw::sharing_ui {

PanelHeader::PanelHeader(const QString& title, const QString& subtitle, bool expanded, QWidget* parent)
    : QAbstractButton(parent), subtitle_(subtitle), expanded_(expanded) {
    setText(title);
    setAccessibleName(subtitle.isEmpty() ? title : title + u' ' + subtitle);
    setCheckable(false);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize PanelHeader::sizeHint() const { return {kit::px(300), kit::px(subtitle_.isEmpty() ? 48 : 64)}; }

void PanelHeader::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), hasFocus() ? style::neutral10 : style::secondaryWhite);
    const int left = kit::px(16);
    const int arrow = kit::px(24);
    const QRect texts = rect().adjusted(left, 0, -(left + arrow + kit::px(8)), 0);
    painter.setPen(style::neutral2);
    if (subtitle_.isEmpty()) {
        painter.setFont(kit::face(kit::kSemiBold, 16));
        painter.drawText(texts, Qt::AlignVCenter | Qt::AlignLeft, text());
    } else {
        const int half = height() / 2;
        painter.setFont(kit::face(kit::kSemiBold, 15));
        painter.drawText(texts.adjusted(0, kit::px(6), 0, -half), Qt::AlignBottom | Qt::AlignLeft, text());
        painter.setFont(kit::face(kit::kMedium, 14));
        painter.setPen(style::neutral5);
        painter.drawText(texts.adjusted(0, half, 0, -kit::px(6)), Qt::AlignTop | Qt::AlignLeft, subtitle_);
    }
    // The arrow points down while closed and up while open.
    const QPixmap symbol = kit::iconPixmap(kit::Icon::ArrowForward, style::primaryBlue, arrow);
    painter.translate(width() - left - arrow / 2, height() / 2);
    painter.rotate(expanded_ ? -90 : 90);
    painter.drawPixmap(-arrow / 2, -arrow / 2, symbol);
}

QAbstractButton* link(const QString& text, std::function<void()> action, kit::Icon icon) {
    auto* button = new kit::MyButton(
        {.variant = icon == kit::Icon::None ? kit::ButtonVariant::Text : kit::ButtonVariant::RaisedWithIcon,
         .text = text,
         .icon = icon,
         .onPressed = std::move(action)});
    return button;
}

void addPersonRows(QBoxLayout* layout, state::Store& store, const QList<std::shared_ptr<PersonObject>>& persons,
                   const state::RowList<PersonObject>& ticked, int sheetKind) {
    auto list = state::newList<std::shared_ptr<PersonObject>>();
    list->assign(persons.begin(), persons.end());
    for (int i = 0; i < int(persons.size()); ++i) {
        const auto& person = persons.at(i);
        const bool isTicked = std::find(ticked->begin(), ticked->end(), person) != ticked->end();
        layout->addWidget(kit::listTileType4(store, i, MyConvert::formatName(person->name),
                                             MyConvert::formatNif(person->nif), isTicked, sheetKind, list));
    }
}

void closePopupOf(QWidget* widget) {
    if (auto* popup = ui::Popup::of(widget)) popup->dismiss();
}

void askConfirmation(QWidget* sheet, state::Store& store, const l10n::TextPair& question, const l10n::TextPair& info,
                     const l10n::TextPair& left, const l10n::TextPair& right,
                     std::function<void(const Confirmation&)> onRight) {
    kit::MyDialogFields dialog;
    dialog.dialogNumber = 4;
    dialog.title = kit::text(l10n::sharing::kConfirmation);
    dialog.question = kit::text(question);
    dialog.info = kit::text(info);
    dialog.leftButtonText = kit::text(left);
    dialog.rightButtonText = kit::text(right);
    auto confirmation = std::make_shared<QPointer<ui::Popup>>();
    dialog.onLeftPressed = [confirmation] {
        if (*confirmation) (*confirmation)->dismiss();
    };
    dialog.onRightPressed = [confirmation, onRight = std::move(onRight)] { onRight(confirmation); };
    *confirmation = kit::openDialog(sheet, store, dialog);
}

}  // namespace tw::sharing_ui
