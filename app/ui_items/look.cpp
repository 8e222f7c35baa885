#include "ui_items/look.h"

namespace tw::kit {

QFont face(const QString& family, double units) {
    const style::Face which = family == kSemiBold ? style::Face::SemiBold
                              : family == kMedium ? style::Face::Medium
                                                  : style::Face::Regular;
    return style::font(which, units);
}

}  // namespace tw::kit
