// A short list of records (crews, crew members) that loads once, when it is made, and afterwards
// draws from its cells: the search bar, shown while there is a record, over a progress text while
// the list loads, then the rows, or the screen's own page when no row is shown.
#pragma once

#include "l10n/text_pair.h"
#include "state/store.h"
#include "ui_items/bars/app_bar_assistant.h"
#include "ui_items/rows/document_item.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QWidget>

#include <functional>

class QLabel;
class QStackedWidget;

namespace tw::crew {

class RecordRows;

class RecordListScreen : public QWidget {
    Q_OBJECT
public:
    bool isLoading() const { return loading_; }
    RecordRows* rows() const { return rows_; }
    kit::AppBarAssistant* bar() const { return bar_; }
    // The centred text shown instead of the rows.
    QLabel* message() const { return message_; }

Q_SIGNALS:
    void loaded();

protected:
    RecordListScreen(state::Store& store, kit::AppBarAssistantFields bar, QWidget* parent);

    // Ends the derived screen's constructor: the rows that rowOf(record, position) draws from the
    // shown records, the redraws on the list's cells and the language, the first drawing and the
    // load.
    template <typename Row, typename RowOf>
    void start(const state::Cell<state::RowList<Row>>& all, const state::Cell<state::RowList<Row>>& shown,
               const state::Cell<bool>& refreshFlag, RowOf rowOf) {
        hasRecords_ = [&store = store_, &all] { return !store.read(all)->empty(); };
        shownRows_ = [&store = store_, &shown, rowOf] {
            const auto records = store.read(shown);
            QList<kit::DocumentItemFields> rows;
            for (int position = 0; position < int(records->size()); ++position) {
                kit::DocumentItemFields fields = rowOf(*records->at(size_t(position)), position);
                fields.position = position;
                rows.append(std::move(fields));
            }
            return rows;
        };
        for (const auto* cell : {&all, &shown}) store_.watch(*cell, this, [this] { redraw(); });
        store_.watch(refreshFlag, this, [this] { redraw(); });
        begin();
    }

    // The kit's centred text, larger: the lists' loading, no record, no match.
    static QLabel* centredText(QWidget* parent);
    QStackedWidget* body() const { return body_; }
    // The centred text with this text, as the page to show.
    QWidget* showingMessage(const l10n::TextPair& text);

    state::Store& store_;

private:
    virtual QCoro::Task<> fetch(state::Store& store) = 0;
    // The page shown when no row is: none is true when there is no record at all.
    virtual QWidget* pageWithoutRows(bool none) = 0;

    // The redraws on the language, the first drawing and the load.
    void begin();
    QCoro::Task<> load();
    void redraw();

    std::function<bool()> hasRecords_;
    std::function<QList<kit::DocumentItemFields>()> shownRows_;
    bool loading_ = true;
    kit::AppBarAssistant* bar_ = nullptr;
    QStackedWidget* body_ = nullptr;
    QLabel* progress_ = nullptr;
    RecordRows* rows_ = nullptr;
    QLabel* message_ = nullptr;
};

}  // namespace tw::crew
