// What the four lists of the synchronisation hub (to import 7, to update 8, shared with the user
// 9, expired 10) have in common: the bar of the type checklist and the filter while the list has
// rows, the heading with the select-all link while rows are shown, the rows or a centred text,
// and the synchronisation bar at the foot. Each list loads once, when it is made; afterwards it
// draws from its cells.
#pragma once

#include "l10n/text_pair.h"
#include "state/store.h"
#include "ui_items/lists/document_list_view.h"

#include <QCoro/QCoroTask>

#include <QWidget>

class QFrame;
class QLabel;
class QStackedWidget;

namespace tw::kit {
class AppBarAssistant;
class MyHeaderList;
}  // namespace tw::kit

namespace tw::sync_hub {

// "dd-MM-yyyy" of a date text, or "N/A" when it is not a date.
QString dateDash(const QString& text);

class SynchronizationList : public QWidget {
    Q_OBJECT
public:
    int screen() const { return screen_; }
    bool isLoading() const { return loading_; }
    kit::AppBarAssistant* bar() const { return bar_; }
    QWidget* headerRow() const { return headerRow_; }
    kit::MyHeaderList* selectAll() const { return selectAll_; }
    kit::DocumentListView* listView() const { return list_; }
    // The centred text shown instead of the rows.
    QLabel* message() const { return message_; }
    // The synchronisation bar, once the list has had rows to act on.
    QWidget* footBar() const { return footBar_; }

Q_SIGNALS:
    void loaded();

protected:
    SynchronizationList(int screen, const l10n::TextPair& heading, state::Store& store, QWidget* parent);

    // The rows' view: made by each list for its own records, then given here.
    template <typename Row>
    void showRowsOf(kit::RowListCells<Row> cells, kit::RowFieldsFor<Row> fields) {
        placeRows(new kit::DocumentListView(store_, cells, std::move(fields)));
    }
    // Starts the load; call once the list is made.
    void start();
    virtual QCoro::Task<> load() = 0;
    // The list area once the load has ended.
    virtual void drawLoaded() = 0;
    // Whether the synchronisation bar shows at the foot.
    virtual bool showsFootBar() const;

    void showMessage(const l10n::TextPair& text);
    void showRows();
    bool fullIsEmpty() const;
    bool shownIsEmpty() const;
    void redraw();

    int screen_;
    state::Store& store_;

private:
    QCoro::Task<> run();
    void placeRows(kit::DocumentListView* view);
    void redrawHeader();
    void redrawFoot();

    l10n::TextPair heading_;
    bool loading_ = true;
    QWidget* header_;
    kit::AppBarAssistant* bar_;
    QWidget* headerRow_;
    QLabel* headingLabel_;
    kit::MyHeaderList* selectAll_;
    QFrame* divider_;
    QStackedWidget* body_;
    QLabel* progress_;
    kit::DocumentListView* list_ = nullptr;
    QLabel* message_;
    QWidget* footSlot_;
    QWidget* footBar_ = nullptr;
};

// The lists whose load asks the backend (to import, to update, shared with the user): input,
// blocked by the hub's tile, is released once after the load, answered or not; the first answer
// with rows fills the list's cells once.
template <typename Answer>
class AnsweredList : public SynchronizationList {
protected:
    using SynchronizationList::SynchronizationList;

    // The answer's rows into the list's cells, the hub's count and the document types.
    virtual void fill(const Answer& answer) = 0;
    virtual l10n::TextPair noRowsText() const = 0;
    void drawLoaded() override;

    std::optional<Answer> answer_;

private:
    bool released_ = false;
    bool filled_ = false;
};

}  // namespace tw::sync_hub
