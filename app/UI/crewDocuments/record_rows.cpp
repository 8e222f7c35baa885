#include "UI/crewDocuments/record_rows.h"

#include "ui_items/basics/small_components.h"

#include <QVBoxLayout>

namespace tw::crew {

RecordRows::RecordRows(state::Store& store, QWidget* parent) : QScrollArea(parent), store_(store) {
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setRows({});
}

void RecordRows::setRows(const QList<kit::DocumentItemFields>& rows) {
    auto* content = new QWidget(this);
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (int i = 0; i < rows.size(); ++i) {
        if (i > 0) layout->addWidget(new kit::MyTileDivider(content));
        layout->addWidget(new kit::DocumentItem(rows[i], store_, content));
    }
    layout->addStretch(1);
    // The old rows go once the running signal has returned: a row's own action may redraw.
    if (QWidget* old = takeWidget()) {
        old->hide();
        old->deleteLater();
    }
    setWidget(content);
}

QList<kit::DocumentItem*> RecordRows::rows() const {
    return widget() ? widget()->findChildren<kit::DocumentItem*>(Qt::FindDirectChildrenOnly)
                    : QList<kit::DocumentItem*>();
}

}  // namespace tw::crew
