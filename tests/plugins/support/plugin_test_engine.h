#pragma once

#include "headless_engine.h"
#include "tidewatch_engine.h"
#include "tw/method_channel.h"

#include <QCoro/QCoroTask>
#include <QSize>
#include <QString>
#include <QVariant>

#include <initializer_list>
#include <memory>

class QWidget;

namespace tw::test {

using Registration = HeadlessEngine::Registration;

// An engine without a view, with the given components registered. Without a view their
// channels hang on the application object, so they are released here before the engine goes.
class PluginEngine {
public:
    explicit PluginEngine(std::initializer_list<Registration> plugins);
    ~PluginEngine();
    PluginEngine(const PluginEngine&) = delete;
    PluginEngine& operator=(const PluginEngine&) = delete;

    TwMessengerRef messenger() const { return engine_.messenger(); }

private:
    HeadlessEngine engine_;
};

// An engine with a view inside a top-level window, as the host has it, with the given
// components registered. The window is not shown until a test shows it.
class ViewEngine {
public:
    explicit ViewEngine(std::initializer_list<Registration> plugins, QSize size = {640, 480});
    ~ViewEngine();
    ViewEngine(const ViewEngine&) = delete;
    ViewEngine& operator=(const ViewEngine&) = delete;

    TwMessengerRef messenger() const;
    QWidget* view() const { return view_; }
    QWidget* window() const { return window_.get(); }

private:
    std::unique_ptr<QWidget> window_;
    TwViewControllerRef controller_ = nullptr;
    QWidget* view_ = nullptr;
};

// The answer of a method call on the channel, through the real messenger.
QCoro::Task<QVariant> call(TwMessengerRef messenger, QLatin1StringView channel, QString method,
                           QVariant arguments = {});
// Runs the call to its end; its value.
QVariant callNow(TwMessengerRef messenger, QLatin1StringView channel, const QString& method,
                 const QVariant& arguments = {}, int timeoutMs = 30000);
// Runs the call to its end; the error code it failed with, or "" when it succeeded.
QString errorOf(TwMessengerRef messenger, QLatin1StringView channel, const QString& method,
                const QVariant& arguments = {}, int timeoutMs = 30000);

}  // namespace tw::test
