// Sheet 0: the checklist of a document list's distinct types (screens 2, 3, 4, 6 to 10). Ticked
// types narrow the list on Apply; Clean shows the list's rows again. Everything it shows lives in
// the list's cells, so the sheet reopens as the last action left it.
#pragma once

#include "ui_items/sheets/checklist_sheet.h"

namespace tw::kit {

// The checklist of the types of the list on screen.
ChecklistSource documentTypes(int screen, state::Store& store);

}  // namespace tw::kit
