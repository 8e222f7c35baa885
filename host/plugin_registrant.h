#pragma once

#include "deferred_plugin.h"
#include "tidewatch_engine.h"

#include <array>

using PluginRegistration = void (*)(TwPluginRegistrarRef);

struct PluginEntry {
    const char* name;
    PluginRegistration registerWithRegistrar;
};

// The components linked with the program, in the order they are registered.
extern const std::array<PluginEntry, 9> kPlugins;
// The components loaded on demand.
extern const std::array<DeferredPluginEntry, 4> kDeferredPlugins;

// Registers every component with a running engine: for each, its registrar by name, then its entry
// point; a deferred component's channel is held by a stand-in until its first message.
void registerPlugins(TwEngineRef engine);
