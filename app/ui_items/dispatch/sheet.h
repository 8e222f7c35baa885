// The bottom sheets that openSheet opens, by the number the screens pass.
#pragma once

namespace tw::kit {

enum class Sheet {
    DocumentTypes = 0,                 // the kit's checklist of a document list's types
    ListFilter = 1,                    // the kit's filter of a document list
    ImportFilter = 2,                  // the filter of the documents to import
    SynchronisationFilter = 3,         // the filter of the other synchronisation lists
    RequestFilter = 4,                 // the filter of the requests
    Crew = 5,                          // a crew's editor
    DocumentOptions = 6,               // the options of one document
    ShareDocuments = 7,                // sharing the ticked documents
    CancelShareOneDocument = 8,        // the persons one document is shared with
    AuthorisationExpired = 9,          // the renewal of the installation's authorisation
    CancelShareSeveralDocuments = 10,  // the persons the ticked documents are shared with
    ShipPicker = 11,                   // the ship of a ship report
};

}  // namespace tw::kit
