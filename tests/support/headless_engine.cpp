#include "headless_engine.h"

#include <string>

namespace tw::test {

HeadlessEngine::HeadlessEngine(std::initializer_list<Registration> plugins) {
    TwEngineProperties properties{nullptr, nullptr, nullptr, 0, nullptr};
    engine_ = TwEngineCreate(&properties);
    TwEngineRunHeadless(engine_);
    int index = 0;
    for (Registration registration : plugins) {
        const std::string name = "plugin" + std::to_string(index++);
        registration(TwEngineGetPluginRegistrar(engine_, name.c_str()));
    }
}

HeadlessEngine::~HeadlessEngine() { TwEngineDestroy(engine_); }

}  // namespace tw::test
