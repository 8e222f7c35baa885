// Where the running program's file lies, as the kernel records it: the folder its libraries,
// application library and assets are found in.
#pragma once

#include "tidewatch_engine.h"

#include <QString>

namespace tw {

// The folder of /proc/self/exe: the same whether the program was started through a link or under
// another name (argv[0] is whatever the starter chose, and a library beside a link must never
// be loaded). Empty when the kernel does not tell, so nothing is looked for in a guessed place.
TW_ENGINE_EXPORT QString programFolder();

}  // namespace tw
