// The application library of the plugin tests' engines: the view stays empty.
#include "tidewatch_engine.h"

extern "C" TW_PLUGIN_EXPORT void TwAppMain(const TwAppContext*) {}
