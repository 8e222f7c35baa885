// The documents of the holder whose NIF holderNif holds; the holders list pushes it.
#pragma once

#include "UI/maritimeDocuments/document_list_screen.h"

namespace tw::documents {

class OtherDocumentsDetails : public DocumentListScreen {
public:
    explicit OtherDocumentsDetails(state::Store& store, QWidget* parent = nullptr) : DocumentListScreen(4, store, parent) {}
};

}  // namespace tw::documents
