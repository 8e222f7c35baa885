// The members of the crew that the crews list opened (chosenCrewId), searched by name or NIF; a
// member opens the list of that member's documents.
#pragma once

#include "UI/crewDocuments/record_list_screen.h"

namespace tw::crew {

class CrewDocumentsDetails : public RecordListScreen {
    Q_OBJECT
public:
    explicit CrewDocumentsDetails(state::Store& store, QWidget* parent = nullptr);

    void searchElement(const QString& text);
    void openCrewmate(int position);

private:
    QCoro::Task<> fetch(state::Store& store) override;
    QWidget* pageWithoutRows(bool none) override;
};

}  // namespace tw::crew
