#pragma once

#include <QString>

namespace tw::console {

// Writes one diagnostic line to the standard output as UTF-8. Every console line of the
// application goes through here; none may carry a password, PIN, one-time code or token.
// Control characters are written as \xNN; bidirectional controls and marks, line and paragraph
// separators and the backslash itself as \uNNNN.
void printLine(const QString& line);

}  // namespace tw::console
