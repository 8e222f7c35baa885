#include "UI/sharing/sheet_parts.h"

#include "toolkit/popup.h"
#include "ui_items/basics/my_button.h"
#include "ui_items/look.h"
#include "ui_items/rows/document_type_widget.h"
#include "utils/convert.h"

#include <QBoxLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>

#include <algorithm>

namespace tw::sharing_ui {

namespace {

class FootBar : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), style::secondaryWhite);
        painter.fillRect(QRect(0, 0, width(), 1), style::neutral5);
    }
};

}  // namespace

void paintSheet(QWidget* sheet) {
    sheet->setAutoFillBackground(true);
    QPalette colours = sheet->palette();
    colours.setColor(QPalette::Window, style::modalBackgroundColor);
    sheet->setPalette(colours);
}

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
    auto* button = new kit::MyButton({.variant = icon == kit::Icon::None ? 4 : 11, .text = text, .icon = icon,
                                      .onPressed = std::move(action)});
    return button;
}

QWidget* footBar(const QString& left, std::function<void()> onLeft, const QString& right, std::function<void()> onRight) {
    auto* bar = new FootBar;
    auto* buttons = new QHBoxLayout(bar);
    buttons->setContentsMargins(kit::px(16), kit::px(12), kit::px(16), kit::px(12));
    buttons->setSpacing(kit::px(12));
    auto* first = new kit::MyButton({.variant = 10, .text = left.toUpper(), .onPressed = std::move(onLeft)});
    auto* second = new kit::MyButton({.variant = 0, .text = right.toUpper(), .onPressed = std::move(onRight)});
    for (auto* button : {first, second}) {
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        buttons->addWidget(button, 1);
    }
    return bar;
}

void addPersonRows(QBoxLayout* layout, state::Store& store, const QList<std::shared_ptr<PersonObject>>& persons,
                   const state::RowList<PersonObject>& ticked, int sheetKind) {
    auto list = state::newList<std::shared_ptr<PersonObject>>();
    list->assign(persons.begin(), persons.end());
    for (int i = 0; i < int(persons.size()); ++i) {
        const auto& person = persons.at(i);
        const bool isTicked = std::find(ticked->begin(), ticked->end(), person) != ticked->end();
        layout->addWidget(kit::listTileType4(store, i, MyConvert::formatName(person->name), MyConvert::formatNif(person->nif),
                                             isTicked, sheetKind, list));
    }
}

void replaceContent(QScrollArea* scroll, QWidget* content) {
    if (QWidget* old = scroll->takeWidget()) {
        old->hide();
        old->deleteLater();
    }
    scroll->setWidget(content);
}

void closePopupOf(QWidget* widget) {
    if (auto* popup = ui::Popup::of(widget)) popup->dismiss();
}

}  // namespace tw::sharing_ui
