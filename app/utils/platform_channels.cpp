#include "utils/platform_channels.h"

#include <map>
#include <memory>

namespace tw::platform {

namespace {
struct Channels {
    TwMessengerRef messenger = nullptr;
    std::map<QString, std::unique_ptr<MethodChannel>> byName;
};
Channels& channels() {
    static Channels instance;
    return instance;
}
}  // namespace

void attach(TwMessengerRef messenger) {
    channels().byName.clear();
    channels().messenger = messenger;
}

TwMessengerRef messenger() { return channels().messenger; }

const MethodChannel& channel(QLatin1StringView name) {
    auto& slot = channels().byName[QString(name)];
    if (!slot) slot = std::make_unique<MethodChannel>(channels().messenger, QString(name));
    return *slot;
}

}  // namespace tw::platform
