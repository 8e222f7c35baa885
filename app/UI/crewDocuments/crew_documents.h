// The Crew tab: the user's crews, searched by crew or ship name, created, edited and deleted
// through the crew sheet, and opened to list their members. Loads once, when it is made;
// afterwards it draws from the crews' cells.
#pragma once

#include "UI/crewDocuments/record_list_screen.h"
#include "model/crew_details_model.h"

#include <QPointer>

namespace tw::ui {
class Popup;
}

namespace tw::kit {
class MyButton;
}

namespace tw::crew {

class CrewDocuments : public RecordListScreen {
    Q_OBJECT
public:
    explicit CrewDocuments(state::Store& store, QWidget* parent = nullptr);

    // The search bar's callback: the crews whose crew or ship name holds the text.
    void searchElement(const QString& text);
    void createCrew();
    void editCrew(int position);
    void deleteCrew(int position);
    void openCrew(int position);

private:
    QCoro::Task<> fetch(state::Store& store) override;
    QWidget* pageWithoutRows(bool none) override;
    QCoro::Task<> fillSheetForEdit(std::shared_ptr<CrewDetailsModel> crew);
    QCoro::Task<> removeCrew(std::shared_ptr<CrewDetailsModel> crew, std::shared_ptr<QPointer<ui::Popup>> dialog,
                             std::shared_ptr<bool> running);
    std::shared_ptr<CrewDetailsModel> crewAt(int position);

    QWidget* empty_ = nullptr;
    QLabel* emptyText_ = nullptr;
    kit::MyButton* createLink_ = nullptr;
};

}  // namespace tw::crew
