// The numbers under which the selectable document lists are known to the kit's rows, headers,
// sheets and bars. The values are the ones the lists have always been registered under.
#pragma once

namespace tw::kit {

enum ListScreen : int {
    CrewMemberDocumentsList = 2,
    OwnDocumentsList = 3,
    HolderDocumentsList = 4,
    ShipDocumentsList = 6,
    DocumentsToImportList = 7,
    DocumentsToUpdateList = 8,
    DocumentsSharedList = 9,
    DocumentsInvalidList = 10,
};

}  // namespace tw::kit
