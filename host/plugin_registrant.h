#pragma once

#include "tidewatch_engine.h"

#include <array>

using PluginRegistration = void (*)(TwPluginRegistrarRef);

struct PluginEntry {
    const char* name;
    PluginRegistration registerWithRegistrar;
};

// The platform components in the order they are registered.
extern const std::array<PluginEntry, 12> kPlugins;

// Registers every component with a running engine: for each, its registrar by name, then its entry point.
void registerPlugins(TwEngineRef engine);
