// Finds which document list a page is, as the lists are one screen class told apart by their
// list number.
#pragma once

#include "UI/maritimeDocuments/document_list_screen.h"

namespace tw::test {

// The page as the document list of screen; null when it is another page or another list.
inline documents::DocumentListScreen* documentList(QObject* page, kit::ListScreen screen) {
    auto* list = qobject_cast<documents::DocumentListScreen*>(page);
    return list && list->screen() == screen ? list : nullptr;
}

}  // namespace tw::test
