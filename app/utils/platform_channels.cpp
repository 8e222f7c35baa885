#include "utils/platform_channels.h"

#include <QCoro/QCoroFuture>
#include <QVariantMap>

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

QCoro::Task<bool> storageGranted() {
    try {
        const QVariantMap arguments{{QStringLiteral("permission"), QStringLiteral("storage")}};
        auto answer = channel(channels::kPermissions).invokeMethod(QStringLiteral("request"), arguments);
        co_return (co_await answer).toString() == QLatin1String("granted");
    } catch (...) {
        co_return false;
    }
}

}  // namespace tw::platform
