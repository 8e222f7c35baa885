// One choice of a drop-down field: a text and its kind, "data" for a choosable item or "sep" for
// a group heading, which the field shows upper-cased and does not let the user choose.
#pragma once

#include <QString>

namespace tw {

struct DropdownMenuOption {
    QString text;
    QString kind;
};

}  // namespace tw
