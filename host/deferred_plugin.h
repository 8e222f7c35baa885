// A platform component whose library, and what that library links, is loaded only when its
// channel gets its first message, so the first frame never waits for it.
#pragma once

#include "tidewatch_engine.h"

#include <QLatin1StringView>

struct DeferredPluginEntry {
    const char* name;        // the registrar's name
    const char* library;     // file name, found through the program's library path
    const char* entryPoint;  // its registration function
    QLatin1StringView channel;
};

// Holds the entry's channel with the registrar's messenger until its first message, then loads the
// library, registers the component (which takes the channel over) and hands it that message ahead
// of any still queued. A component that cannot be loaded leaves its channel without a handler:
// its calls are answered as not implemented and the program goes on without it.
void deferRegistration(TwPluginRegistrarRef registrar, const DeferredPluginEntry& entry);
