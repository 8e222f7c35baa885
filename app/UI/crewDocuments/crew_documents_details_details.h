// The documents of the crew member whose NIF chosenCrewmateNif holds; the crew members list pushes it.
#pragma once

#include "UI/maritimeDocuments/document_list_screen.h"

namespace tw::documents {

class CrewDocumentsDetailsDetails : public DocumentListScreen {
public:
    explicit CrewDocumentsDetailsDetails(state::Store& store, QWidget* parent = nullptr) : DocumentListScreen(2, store, parent) {}
};

}  // namespace tw::documents
