// The numbers under which the lists are known to the kit's rows, headers, sheets and bars: the
// selectable document lists, the requests and the communications. The values are the ones the
// lists have always been registered under.
#pragma once

namespace tw::kit {

enum ListScreen : int {
    CrewMemberDocumentsList = 2,
    OwnDocumentsList = 3,
    HolderDocumentsList = 4,
    RequestsList = 5,
    ShipDocumentsList = 6,
    DocumentsToImportList = 7,
    DocumentsToUpdateList = 8,
    DocumentsSharedList = 9,
    DocumentsInvalidList = 10,
    CommunicationsList = 12,
};

}  // namespace tw::kit
