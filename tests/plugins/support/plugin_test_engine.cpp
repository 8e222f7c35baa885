#include "plugin_test_engine.h"

#include "task_runner.h"

#include <QCoreApplication>
#include <QCoro/QCoroFuture>
#include <QVBoxLayout>
#include <QWidget>

#include <string>

namespace tw::test {

PluginEngine::PluginEngine(std::initializer_list<Registration> plugins) : engine_(plugins) {}

PluginEngine::~PluginEngine() = default;

ViewEngine::ViewEngine(std::initializer_list<Registration> plugins, QSize size) : window_(std::make_unique<QWidget>()) {
    const std::u16string library = QString::fromUtf8(TW_PLUGIN_TEST_APP).toStdU16String();
    TwEngineProperties properties{nullptr, nullptr, library.c_str(), 0, nullptr};
    controller_ = TwViewControllerCreate(size.width(), size.height(), TwEngineCreate(&properties));
    if (!controller_) qFatal("The test engine's view could not be created");
    view_ = nw::widgetOf(TwViewGetWindowHandle(TwViewControllerGetView(controller_)));
    auto* layout = new QVBoxLayout(window_.get());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view_);
    window_->resize(size);
    int index = 0;
    for (Registration registration : plugins) {
        const std::string name = "plugin" + std::to_string(index++);
        registration(TwEngineGetPluginRegistrar(TwViewControllerGetEngine(controller_), name.c_str()));
    }
}

ViewEngine::~ViewEngine() { TwViewControllerDestroy(controller_); }

TwMessengerRef ViewEngine::messenger() const { return TwEngineGetMessenger(TwViewControllerGetEngine(controller_)); }

QCoro::Task<QVariant> call(TwMessengerRef messenger, QLatin1StringView channel, QString method, QVariant arguments) {
    MethodChannel client(messenger, QString(channel));
    co_return co_await client.invokeMethod(method, arguments);
}

QVariant callNow(TwMessengerRef messenger, QLatin1StringView channel, const QString& method, const QVariant& arguments,
                 int timeoutMs) {
    return runTask(call(messenger, channel, method, arguments), timeoutMs);
}

QString errorOf(TwMessengerRef messenger, QLatin1StringView channel, const QString& method, const QVariant& arguments,
                int timeoutMs) {
    try {
        callNow(messenger, channel, method, arguments, timeoutMs);
        return {};
    } catch (const PlatformException& error) {
        return error.code();
    }
}

}  // namespace tw::test
