// The builds of the kit's text field, by the numbers screens have always passed; any other number
// gives an empty box. Unscoped, so that the field still takes a number where one is passed.
#pragma once

namespace tw::kit {

enum TextFieldVariant : int {
    GeneralField = 0,     // initialValue, optional eye button
    NifField = 1,         // controller, digits, saved to the NIFs to share with
    DateField = 2,        // controller, a tap opens the date picker
    TimeField = 3,        // controller, a tap opens the time picker
    CoordinateField = 4,  // latitude / longitude (controller)
    IconButtonField = 5,  // with a blue icon button (onIconTap)
    ReadOnlyField = 6,    // shows hintText in hintColor, a tap runs onTap
    QuantityField = 7,    // controller, "-" removed, onChanged, onSaved
    PinField = 8,         // initialValue, digits, optional eye button
};

}  // namespace tw::kit
