// The pages of a share or a cancellation of shares above the screen that opened its sheet: the
// sheet, its last question dialog, the Confirm PIN screen and, after the run, the results dialog.
// The Confirm PIN screen keeps the two pages beneath it, so that the results dialog closes exactly
// these pages and nothing that lay under the sheet.
#pragma once

#include "state/store.h"

#include <QWidget>

namespace tw::ui {
class Popup;
}

namespace tw::sharing_ui {

// Shows the Confirm PIN screen over the whole window, above the question dialog, which stays
// beneath it; sheet is a widget of the sheet that asked the question.
ui::Popup* pushConfirmPin(QWidget* sheet, ui::Popup* question, state::Store& store);

// Closes the Confirm PIN screen that holds pinScreen, then the question dialog and the sheet
// beneath it.
void closeShareRoute(QWidget* pinScreen);

}  // namespace tw::sharing_ui
