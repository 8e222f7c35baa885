// A headless engine whose components answer the application's platform channels for as long as
// it lives. Header only: it needs the application library, which the support library does not link.
#pragma once

#include "headless_engine.h"
#include "utils/platform_channels.h"

#include <initializer_list>
#include <memory>

namespace tw::test {

class AttachedEngine {
public:
    explicit AttachedEngine(std::initializer_list<HeadlessEngine::Registration> components) : engine_(components) {
        platform::attach(engine_.messenger());
    }
    // Detached first: no call may reach the components of an engine that is going.
    ~AttachedEngine() { platform::attach(nullptr); }
    AttachedEngine(const AttachedEngine&) = delete;
    AttachedEngine& operator=(const AttachedEngine&) = delete;

    TwMessengerRef messenger() const { return engine_.messenger(); }

private:
    HeadlessEngine engine_;
};

// For a test class that starts its engine in initTestCase and ends it in cleanupTestCase.
inline std::unique_ptr<AttachedEngine> attachEngine(std::initializer_list<HeadlessEngine::Registration> components) {
    return std::make_unique<AttachedEngine>(components);
}

}  // namespace tw::test
