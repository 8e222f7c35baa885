// Method calls over a named channel: a method name with a Qt variant argument, answered
// asynchronously with a value or an error. Both ends live in this process.
#pragma once

#include "tidewatch_engine.h"

#include <QByteArray>
#include <QFuture>
#include <QString>
#include <QVariant>

#include <exception>
#include <functional>
#include <memory>

namespace tw {

struct MethodCall {
    QString method;
    QVariant arguments;

    QVariantMap argumentMap() const { return arguments.toMap(); }
    QVariant argument(const QString& key) const { return arguments.toMap().value(key); }
};

// An error answered by the other end of a channel.
class PlatformException : public std::exception {
public:
    PlatformException(QString code, QString message, QVariant details = {});
    const char* what() const noexcept override { return what_.constData(); }
    const QString& code() const { return code_; }
    const QString& message() const { return message_; }
    const QVariant& details() const { return details_; }

private:
    QString code_;
    QString message_;
    QVariant details_;
    QByteArray what_;
};

// Nothing serves the channel, or it does not know the method.
class MissingPluginException : public PlatformException {
public:
    using PlatformException::PlatformException;
};

namespace codec {
QByteArray encodeCall(const MethodCall& call);
bool decodeCall(const uint8_t* data, size_t size, MethodCall* call);
QByteArray encodeSuccess(const QVariant& value);
QByteArray encodeError(const QString& code, const QString& message, const QVariant& details);
// The value of a reply; throws PlatformException for an error reply.
QVariant decodeReply(const uint8_t* data, size_t size);
}  // namespace codec

// The one answer to a method call. Answering twice is ignored; an object destroyed without an
// answer replies "not implemented". Movable across threads.
class MethodResult {
public:
    MethodResult(TwMessengerRef messenger, const TwMessageResponseHandle* handle);
    MethodResult(MethodResult&& other) noexcept;
    MethodResult& operator=(MethodResult&&) = delete;
    MethodResult(const MethodResult&) = delete;
    ~MethodResult();

    void success(const QVariant& value = {});
    void error(const QString& code, const QString& message = {}, const QVariant& details = {});
    void notImplemented();

private:
    void send(const QByteArray& bytes, bool empty);
    TwMessengerRef messenger_;
    const TwMessageResponseHandle* handle_;
};

class MethodChannel {
public:
    using Handler = std::function<void(const MethodCall&, std::shared_ptr<MethodResult>)>;

    MethodChannel(TwMessengerRef messenger, QString name);
    ~MethodChannel();
    MethodChannel(const MethodChannel&) = delete;
    MethodChannel& operator=(const MethodChannel&) = delete;

    const QString& name() const { return name_; }
    // Serves the channel; a null handler stops serving it.
    void setMethodCallHandler(Handler handler);
    // Resolves to the answer's value, or fails with PlatformException / MissingPluginException.
    QFuture<QVariant> invokeMethod(const QString& method, const QVariant& arguments = {}) const;

private:
    TwMessengerRef messenger_;
    QString name_;
    QByteArray nameUtf8_;
    std::shared_ptr<Handler> handler_;
};

}  // namespace tw
