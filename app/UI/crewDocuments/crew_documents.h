// The Crew tab and its second level. The crews: the user's crews, searched by crew or ship name,
// created, edited and deleted through the crew sheet, and opened to list their members. The
// crewmates: the members of the crew that the crews list opened (chosenCrewId), searched by name
// or NIF; a member opens the list of that member's documents. Each loads once, when it is made;
// afterwards it draws from its cells.
#pragma once

#include "UI/crewDocuments/crew_question.h"
#include "UI/crewDocuments/record_list_screen.h"
#include "model/crew_details_model.h"

namespace tw::kit {
class MyButton;
}

namespace tw::crew {

enum class CrewLevel { Crews, Crewmates };

class CrewDocuments : public RecordListScreen {
    Q_OBJECT
public:
    CrewDocuments(CrewLevel level, state::Store& store, QWidget* parent = nullptr);

    CrewLevel level() const { return level_; }
    // The search bar's callback: the crews whose crew or ship name holds the text, or the members
    // whose name or NIF does.
    void searchElement(const QString& text);
    // A tap on the shown record at position: a crew opens its members, a member its documents.
    void openRecord(int position);
    // The crews' own actions.
    void createCrew();
    void editCrew(int position);
    void deleteCrew(int position);

private:
    QCoro::Task<> fetch(state::Store& store) override;
    QWidget* pageWithoutRows(bool none) override;
    QCoro::Task<> fillSheetForEdit(std::shared_ptr<CrewDetailsModel> crew);
    QCoro::Task<> removeCrew(std::shared_ptr<CrewDetailsModel> crew, QuestionDialog dialog,
                             std::shared_ptr<bool> running);
    std::shared_ptr<CrewDetailsModel> crewAt(int position);

    const CrewLevel level_;
    QWidget* empty_ = nullptr;
    QLabel* emptyText_ = nullptr;
    kit::MyButton* createLink_ = nullptr;
};

}  // namespace tw::crew
