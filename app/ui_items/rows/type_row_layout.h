// How a row of a sheet's checklist or single-choice list is drawn, by the numbers the sheets have
// always passed; any other number is drawn as ShipRadioRow. Unscoped, so that the row still takes a
// number where one is passed.
#pragma once

namespace tw::kit {

enum TypeRowLayout : int {
    TypeCheckRow = 1,      // a title and a check box: the document types, the request states and types
    CategoryRadioRow = 2,  // a title and a radio button: the request categories
    SeafarerCheckRow = 3,  // two lines and a check box: the seafarers of the crew sheet
    PersonCheckRow = 4,    // two lines and a check box: the users of the share sheets
    ShipRadioRow = 5,      // two lines and a radio button, the divider below: the ships
};

}  // namespace tw::kit
