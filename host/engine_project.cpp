#include "engine_project.h"

EngineProject::EngineProject(const std::u16string& dataFolder)
    : assetsPath(dataFolder + u"\\assets"),
      icuDataPath(dataFolder + u"\\icudtl.dat"),
      appLibraryPath(dataFolder + u"\\app.so") {}
