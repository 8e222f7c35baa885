// How the core tells the user, in the window, of a failure that no step's own handling told: the
// interface sets the teller at start. The core's own tests have none, and then nothing is shown.
#pragma once

#include "l10n/text_pair.h"

#include <exception>
#include <functional>

namespace tw::failure_notice {

// Shows the text in red over the window in use; answers whether a window was there to show it.
using Teller = std::function<bool(const l10n::TextPair& text)>;
void setTeller(Teller teller);
// Tells the text, or the generic failure ("Aconteceu um erro"), from the UI thread; answers whether
// it was shown.
bool tell(const l10n::TextPair& text);
bool tell();
// Tells a refusal of the keyring, for a handler that only prints the other failures.
void tellKeyringRefusal(std::exception_ptr failure);

}  // namespace tw::failure_notice
