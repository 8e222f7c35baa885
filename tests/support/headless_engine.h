#pragma once

#include "tidewatch_engine.h"

#include <initializer_list>

namespace tw::test {

// A running engine without a view, with the given platform components registered, so that a
// test talks to the real components through their channels.
class HeadlessEngine {
public:
    using Registration = void (*)(TwPluginRegistrarRef);
    explicit HeadlessEngine(std::initializer_list<Registration> plugins = {});
    ~HeadlessEngine();
    HeadlessEngine(const HeadlessEngine&) = delete;
    HeadlessEngine& operator=(const HeadlessEngine&) = delete;

    TwEngineRef engine() const { return engine_; }
    TwMessengerRef messenger() const { return TwEngineGetMessenger(engine_); }

private:
    TwEngineRef engine_ = nullptr;
};

}  // namespace tw::test
