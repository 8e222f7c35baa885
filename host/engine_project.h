#pragma once

#include <string>
#include <vector>

// What the program hands the engine when it creates it.
struct EngineProject {
    // All paths are relative to the program's folder: "<folder>\assets", "<folder>\icudtl.dat"
    // and "<folder>\app.so". Nothing checks here that they exist.
    explicit EngineProject(const std::u16string& dataFolder);

    std::u16string assetsPath;
    std::u16string icuDataPath;
    std::u16string appLibraryPath;
    std::vector<std::string> arguments;  // UTF-8, without the program name

    void setArguments(std::vector<std::string> value) { arguments = std::move(value); }
};
