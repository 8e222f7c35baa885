// The two dialogs of the wizard and the login: 2, invalid credentials; 3, recover access.
#pragma once

#include "state/store.h"

#include <QWidget>

namespace tw {

namespace ui {
class Popup;
}

// Dialogs 2 and 3 are the kit's dialogs of those numbers (kit::openDialog), built here.
inline constexpr int kInvalidCredentialsDialog = 2;
inline constexpr int kRecoverAccessDialog = 3;

// Dialog 2: the credentials are wrong, or the user is not registered on the portal.
ui::Popup* showInvalidCredentialsDialog(QWidget* context, state::Store& store);
// Dialog 3: the PIN is locked; its link closes it and opens the recovery of access over login.
ui::Popup* showRecoverAccessDialog(QWidget* login, state::Store& store);

}  // namespace tw
