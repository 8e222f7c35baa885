// How the core tells the user, in the window, of a failure that no step's own handling told: the
// interface sets the teller at start. The core's own tests have none, and then nothing is shown.
#pragma once

#include <exception>
#include <functional>

namespace tw::failure_notice {

// Shows the generic failure message ("Aconteceu um erro") in red, in the window in use.
void setTeller(std::function<void()> teller);
void tell();
// Tells a refusal of the keyring, for a handler that only prints the other failures.
void tellKeyringRefusal(std::exception_ptr failure);

}  // namespace tw::failure_notice
