// What a removal of stored documents ends with, for the screen that asked for it to tell.
#pragma once

#include "l10n/text_pair.h"

namespace tw::documents {

struct RemovalOutcome {
    l10n::TextPair text;
    // False when nothing was removed: the screen stays as it was, its dialog closes.
    bool removed = false;
    // False when the documents went but a list could not be read again.
    bool reloaded = false;
    // How many screens to go back: the subject left without documents leaves its list.
    int backSteps = 0;

    bool success() const { return removed && reloaded; }
    // The removal failed and changed nothing: this is told even when the store went meanwhile,
    // unlike the end of a removal whose store went (which has no text).
    bool refused() const { return !removed && text.pt; }
    // Whether the screen that asked still tells this outcome, its store alive or gone.
    bool leftToTell(bool storeAlive) const { return storeAlive || refused(); }
};

}  // namespace tw::documents
