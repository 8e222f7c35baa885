// The Crew tab: the user's crews, searched by crew or ship name, created, edited and deleted
// through the crew sheet, and opened to list their members. Loads once, when it is made;
// afterwards it draws from the crews' cells.
#pragma once

#include "model/crew_details_model.h"
#include "state/store.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

class QLabel;
class QStackedWidget;

namespace tw::ui {
class Popup;
}

namespace tw::kit {
class AppBarAssistant;
class MyButton;
}  // namespace tw::kit

namespace tw::crew {

class RecordRows;

class CrewDocuments : public QWidget {
    Q_OBJECT
public:
    explicit CrewDocuments(state::Store& store, QWidget* parent = nullptr);

    bool isLoading() const { return loading_; }
    RecordRows* rows() const { return rows_; }
    kit::AppBarAssistant* bar() const { return bar_; }
    // The search bar's callback: the crews whose crew or ship name holds the text.
    void searchElement(const QString& text);
    void createCrew();
    void editCrew(int position);
    void deleteCrew(int position);
    void openCrew(int position);

Q_SIGNALS:
    void loaded();

private:
    QCoro::Task<> load();
    QCoro::Task<> fillSheetForEdit(std::shared_ptr<CrewDetailsModel> crew);
    QCoro::Task<> removeCrew(std::shared_ptr<CrewDetailsModel> crew, std::shared_ptr<QPointer<ui::Popup>> dialog,
                             std::shared_ptr<bool> running);
    std::shared_ptr<CrewDetailsModel> crewAt(int position);
    void redraw();

    state::Store& store_;
    bool loading_ = true;
    kit::AppBarAssistant* bar_ = nullptr;
    QStackedWidget* body_ = nullptr;
    QLabel* progress_ = nullptr;
    RecordRows* rows_ = nullptr;
    QWidget* empty_ = nullptr;
    QLabel* emptyText_ = nullptr;
    kit::MyButton* createLink_ = nullptr;
    QLabel* noMatch_ = nullptr;
};

}  // namespace tw::crew
