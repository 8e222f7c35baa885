// The user's own seafarer documents: the page of the Personal tab and of the route "/documentosDoMaritimo".
#pragma once

#include "UI/maritimeDocuments/document_list_screen.h"

namespace tw::documents {

class MaritimeDocuments : public DocumentListScreen {
public:
    explicit MaritimeDocuments(state::Store& store, QWidget* parent = nullptr)
        : DocumentListScreen(kit::OwnDocumentsList, store, parent) {}
};

}  // namespace tw::documents
