// How a record's row is drawn, by the numbers the lists have always passed; any other number is
// drawn as CommunicationRow. Unscoped, so that the row still takes a number where one is passed.
#pragma once

namespace tw::kit {

enum RowLayout : int {
    DocumentRow = 1,         // state dot, validity, sharing, two-line name, holder; a check box
    TileRow = 2,             // two lines, with the crews' menu or the members' arrow
    NameAndDateRow = 3,      // name and date on one line, a second line; a check box
    SynchronisationRow = 4,  // two lines and the date at the right; a check box
    RequestRow = 5,          // the request's number, its date and its state chip
    ShipTileRow = 6,         // two lines, nothing trailing
    OwnDocumentRow = 7,      // as DocumentRow, without the holder's line
    CommunicationRow = 8,    // two-line text, the kind, the state dot and the date; a check box
};

}  // namespace tw::kit
