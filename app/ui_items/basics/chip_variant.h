// The looks of the kit's status chip, by the numbers callers have always passed (a document's
// update state picks one of the first three); any other number is WideGreyChip. Unscoped, so that
// such a number still picks its look.
#pragma once

namespace tw::kit {

enum ChipVariant : int {
    RedChip = 1,         // 72 x 24, cut
    YellowChip = 2,      // 72 x 24, cut
    GreenChip = 3,       // 72 x 24, cut
    WideGreyChip = 4,    // 216 x 24, cut: a request's state
    FittedGreyChip = 5,  // grey, as wide as its text
};

}  // namespace tw::kit
