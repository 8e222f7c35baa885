#include "secure_storage_plugin.h"

#include "keyring.h"
#include "plugin_host.h"
#include "tw_channels.h"

#include <QThreadPool>

#include <functional>

namespace keyring = tw::plugins::keyring;

namespace {

// The keyring operation a call asks for; empty for an unknown method.
std::function<keyring::Outcome()> operationFor(const tw::MethodCall& call) {
    const QString key = tw::plugins::stringArgument(call, "key");
    if (call.method == QLatin1String("readAll")) return keyring::readAll;
    if (call.method == QLatin1String("deleteAll")) return keyring::removeAll;
    const bool keyed = call.method == QLatin1String("write") || call.method == QLatin1String("read") ||
                       call.method == QLatin1String("containsKey") || call.method == QLatin1String("delete");
    if (!keyed) return {};
    if (key.isEmpty())
        return [] { return keyring::Outcome{{}, QStringLiteral("bad-argument"), QStringLiteral("No key given")}; };
    if (call.method == QLatin1String("write")) {
        const QVariant value = call.argument(QStringLiteral("value"));
        if (!value.canConvert<QString>())
            return [] {
                return keyring::Outcome{{}, QStringLiteral("bad-argument"), QStringLiteral("No value given")};
            };
        return [key, text = value.toString()] { return keyring::write(key, text); };
    }
    if (call.method == QLatin1String("read")) return [key] { return keyring::read(key); };
    if (call.method == QLatin1String("containsKey")) return [key] { return keyring::containsKey(key); };
    return [key] { return keyring::remove(key); };
}

}  // namespace

void TwSecureStoragePluginRegisterWithRegistrar(TwPluginRegistrarRef registrar) {
    if (!registrar) return;
    // One worker keeps the calls in the order they came, and the Secret Service's round trips
    // (and any unlock prompt) off the UI thread.
    auto* worker = new QThreadPool;
    worker->setMaxThreadCount(1);
    auto* host =
        tw::plugins::serveChannel(registrar, tw::channels::kSecureStorage,
                                  [worker](const tw::MethodCall& call, std::shared_ptr<tw::MethodResult> result) {
                                      auto operation = operationFor(call);
                                      if (!operation) return result->notImplemented();
                                      worker->start([operation = std::move(operation), result] {
                                          const keyring::Outcome outcome = operation();
                                          if (outcome.failed()) result->error(outcome.errorCode, outcome.errorMessage);
                                          else result->success(outcome.value);
                                      });
                                  });
    // Destroyed with the channel's host, after the calls still queued have been answered.
    worker->setParent(host);
}
