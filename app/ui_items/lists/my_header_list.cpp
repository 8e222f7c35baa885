#include "ui_items/lists/my_header_list.h"

#include "l10n/ui_items_texts.h"
#include "ui_items/lists/list_rules.h"
#include "ui_items/look.h"

#include <QMouseEvent>

namespace tw::kit {

MyHeaderList::MyHeaderList(int screenNumber, state::Store& store, QWidget* parent)
    : QLabel(parent), screen_(screenNumber), store_(store) {
    setTextFormat(Qt::PlainText);
    QFont font = face(kMedium, 12);
    font.setUnderline(true);
    setFont(font);
    setStyleSheet(QStringLiteral("color:%1;").arg(style::primaryBlue.name()));
    makePressable(this);
    withDocumentList(screen_, [&](const auto& list) {
        store_.watch(*list.refreshFlag, this, [this] { redraw(); });
        store_.watch(*list.ticked, this, [this] { redraw(); });
        store_.watch(*list.shown, this, [this] { redraw(); });
    });
    redraw();
    connect(&LanguageState::instance(), &LanguageState::changed, this, &MyHeaderList::redraw);
}

void MyHeaderList::redraw() {
    bool allTicked = false;
    withDocumentList(screen_, [&](const auto& list) {
        allTicked = store_.read(*list.ticked)->size() == store_.read(*list.shown)->size();
    });
    setText(kit::text(allTicked ? l10n::kit::kUnselectAll : l10n::kit::kSelectAll));
    setAccessibleName(QLabel::text());
}

void MyHeaderList::activate() {
    withDocumentList(screen_, [&](const auto& list) { selectOrUnselectAll(store_, list); });
    redraw();
}

void MyHeaderList::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) activate();
}

}  // namespace tw::kit
