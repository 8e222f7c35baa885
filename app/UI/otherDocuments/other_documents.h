// The Others tab and the route "/outrosDocumentos": the holders (entities and persons) of the
// documents the user keeps for others, one row per NIF, with a search on the NIF and the
// three-state button (entities and persons, entities, persons); a tap opens the holder's
// documents. It loads once, when it is made; afterwards it draws from the holders' cells.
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

class OtherDocuments : public QWidget {
    Q_OBJECT
public:
    explicit OtherDocuments(state::Store& store, QWidget* parent = nullptr);

    bool isLoading() const { return loading_; }
    kit::AppBarAssistant* bar() const { return bar_; }
    kit::RowListBody* body() const { return body_; }

    // The search bar's callback, with the whole text of the field.
    void searchElement(const QString& text);
    // The three-state button: all holders, entities, persons, and again all holders.
    void changeDocumentButtonFilterIcon();
    // A tap on the shown holder at position.
    void openHolder(int position);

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
