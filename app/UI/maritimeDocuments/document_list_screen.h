// A list of stored documents as the four document tabs show it (own documents 3, a ship's 6, a
// holder's 4, a crew member's 2): the bar of the type checklist and the filter, the heading with
// the select-all link, the rows, and the bar of actions on the selected rows. It loads once, when
// it is made; afterwards it draws from the list's cells.
#pragma once

#include "state/store.h"
#include "ui_items/lists/list_screen.h"

#include <QCoro/QCoroTask>

#include <QWidget>

class QLabel;
class QStackedWidget;

namespace tw::kit {
class AppBarAssistant;
class DocumentListView;
class MyHeaderList;
}  // namespace tw::kit

namespace tw::documents {

class DocumentListScreen : public QWidget {
    Q_OBJECT
public:
    DocumentListScreen(kit::ListScreen screen, state::Store& store, QWidget* parent = nullptr);

    kit::ListScreen screen() const { return screen_; }
    bool isLoading() const { return loading_; }
    kit::DocumentListView* listView() const { return list_; }
    // The centred text shown instead of the rows (no documents, no match, failed load).
    QLabel* message() const { return message_; }
    kit::AppBarAssistant* bar() const { return bar_; }

    // Opens the card of the shown row at position.
    void openDocument(int position);
    // The three-state button: all, own, other parties' documents, and the selection emptied.
    void changeDocumentButtonFilterIcon();

Q_SIGNALS:
    void loaded();

private:
    QCoro::Task<> load();
    void rebuildHeader();
    void redrawBody();
    void followSelectionBar();

    kit::ListScreen screen_;
    state::Store& store_;
    bool loading_ = true;
    bool loadFailed_ = false;
    QWidget* header_ = nullptr;
    QWidget* headerRow_ = nullptr;
    kit::AppBarAssistant* bar_ = nullptr;
    QLabel* heading_ = nullptr;
    kit::MyHeaderList* selectAll_ = nullptr;
    QStackedWidget* body_ = nullptr;
    QLabel* progress_ = nullptr;
    kit::DocumentListView* list_ = nullptr;
    QLabel* message_ = nullptr;
    QWidget* bottomSlot_ = nullptr;
};

}  // namespace tw::documents
