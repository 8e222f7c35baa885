// The documents of the ship whose plate chosenShipPlate holds; the ships list pushes it.
#pragma once

#include "UI/maritimeDocuments/document_list_screen.h"

namespace tw::documents {

class ShipDocumentsDetails : public DocumentListScreen {
public:
    explicit ShipDocumentsDetails(state::Store& store, QWidget* parent = nullptr) : DocumentListScreen(6, store, parent) {}
};

}  // namespace tw::documents
