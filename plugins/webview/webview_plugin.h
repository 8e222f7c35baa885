#pragma once

#include "tidewatch_engine.h"

extern "C" TW_PLUGIN_EXPORT void TwWebViewPluginRegisterWithRegistrar(TwPluginRegistrarRef registrar);
