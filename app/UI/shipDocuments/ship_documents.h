// The Ships tab and the route "/documentosDoNavio": the user's ships, one row per plate, with a
// search on the plate; a tap opens the documents of that ship. It loads once, when it is made;
// afterwards it draws from the ships' cells.
#pragma once

#include "state/store.h"

#include <QCoro/QCoroTask>

#include <QWidget>

class QLabel;

namespace tw::kit {
class AppBarAssistant;
class RowListBody;
}  // namespace tw::kit

namespace tw::documents {

class ShipDocuments : public QWidget {
    Q_OBJECT
public:
    explicit ShipDocuments(state::Store& store, QWidget* parent = nullptr);

    bool isLoading() const { return loading_; }
    kit::AppBarAssistant* bar() const { return bar_; }
    kit::RowListBody* body() const { return body_; }

    // The search bar's callback, with the whole text of the field.
    void searchElement(const QString& text);
    // A tap on the shown ship at position.
    void openShip(int position);

Q_SIGNALS:
    void loaded();

private:
    QCoro::Task<> load();
    void followHeader();
    void redrawBody();

    state::Store& store_;
    bool loading_ = true;
    bool loadFailed_ = false;
    QWidget* header_ = nullptr;
    kit::AppBarAssistant* bar_ = nullptr;
    QLabel* heading_ = nullptr;
    kit::RowListBody* body_ = nullptr;
};

}  // namespace tw::documents
