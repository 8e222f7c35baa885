// The members of the crew that the crews list opened (chosenCrewId), searched by name or NIF; a
// member opens the list of that member's documents.
#pragma once

#include "state/store.h"

#include <QCoro/QCoroTask>
#include <QWidget>

class QLabel;
class QStackedWidget;

namespace tw::kit {
class AppBarAssistant;
}

namespace tw::crew {

class RecordRows;

class CrewDocumentsDetails : public QWidget {
    Q_OBJECT
public:
    explicit CrewDocumentsDetails(state::Store& store, QWidget* parent = nullptr);

    bool isLoading() const { return loading_; }
    RecordRows* rows() const { return rows_; }
    QLabel* message() const { return message_; }
    void searchElement(const QString& text);
    void openCrewmate(int position);

Q_SIGNALS:
    void loaded();

private:
    QCoro::Task<> load();
    void redraw();

    state::Store& store_;
    bool loading_ = true;
    kit::AppBarAssistant* bar_ = nullptr;
    QStackedWidget* body_ = nullptr;
    QLabel* progress_ = nullptr;
    RecordRows* rows_ = nullptr;
    QLabel* message_ = nullptr;
};

}  // namespace tw::crew
