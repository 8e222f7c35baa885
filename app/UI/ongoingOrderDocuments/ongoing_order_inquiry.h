// The Requests tab: the signed-in user's stored requests, searched by number and narrowed by the
// request filter sheet. It loads once, when it is made; afterwards it draws from the list cells.
// A row opens the request's details in the tab's own page stack.
#pragma once

#include "state/store.h"
#include "ui_items/rows/document_item.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QWidget>

class QLabel;

namespace tw::kit {
class AppBarAssistant;
class DividedListBody;
class DocumentListView;
}  // namespace tw::kit

namespace tw::requests {

class OngoingOrderInquiry : public QWidget {
    Q_OBJECT
public:
    explicit OngoingOrderInquiry(state::Store& store, QWidget* parent = nullptr);

    bool isLoading() const { return loading_; }
    // The part above the rows (search bar, heading, divider), shown while requests are stored.
    QWidget* top() const { return top_; }
    kit::AppBarAssistant* bar() const { return bar_; }
    // The centred text shown instead of the rows.
    QLabel* message() const;
    // The fields of the shown rows, in list order; none while a message or the progress text shows.
    QList<kit::DocumentItemFields> rows() const;
    kit::DocumentListView* listView() const { return list_; }

    // The search bar's callback: the requests whose number contains the text.
    void searchElement(const QString& text);
    // Opens the details of the shown request at position.
    void openRequest(int position);

Q_SIGNALS:
    void loaded();

private:
    QCoro::Task<> load();
    void redrawTop();
    void redrawBody();

    state::Store& store_;
    bool loading_ = true;
    QWidget* top_ = nullptr;
    kit::AppBarAssistant* bar_ = nullptr;
    QLabel* heading_ = nullptr;
    kit::DividedListBody* body_ = nullptr;
    kit::DocumentListView* list_ = nullptr;
};

}  // namespace tw::requests
