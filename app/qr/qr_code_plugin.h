// The entry point by which the program registers the QR codes' component once it has loaded it.
#pragma once

#include "tidewatch_engine.h"

extern "C" TW_PLUGIN_EXPORT void TwQrCodePluginRegisterWithRegistrar(TwPluginRegistrarRef registrar);
