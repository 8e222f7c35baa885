#include "tw/method_channel.h"

#include <QDataStream>
#include <QIODevice>
#include <QPromise>

namespace tw {

PlatformException::PlatformException(QString code, QString message, QVariant details)
    : code_(std::move(code)), message_(std::move(message)), details_(std::move(details)) {
    what_ = (code_ + QStringLiteral(": ") + message_).toUtf8();
}

namespace codec {

namespace {
constexpr quint8 kSuccess = 0;
constexpr quint8 kError = 1;

// Writes the values in order with the one stream version both ends read.
template <typename... Values>
QByteArray write(const Values&... values) {
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream.setVersion(QDataStream::Qt_6_4);
    (stream << ... << values);
    return bytes;
}
}  // namespace

QByteArray encodeCall(const MethodCall& call) { return write(call.method, call.arguments); }

bool decodeCall(const uint8_t* data, size_t size, MethodCall* call) {
    if (!data) return false;
    QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    QDataStream stream(bytes);
    stream.setVersion(QDataStream::Qt_6_4);
    stream >> call->method >> call->arguments;
    return stream.status() == QDataStream::Ok;
}

QByteArray encodeSuccess(const QVariant& value) { return write(kSuccess, value); }

QByteArray encodeError(const QString& code, const QString& message, const QVariant& details) {
    return write(kError, code, message, details);
}

QVariant decodeReply(const uint8_t* data, size_t size) {
    if (!data || size == 0)
        throw MissingPluginException(QStringLiteral("unimplemented"), QStringLiteral("No implementation found"));
    QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    QDataStream stream(bytes);
    stream.setVersion(QDataStream::Qt_6_4);
    quint8 status = 0;
    stream >> status;
    if (status == kSuccess) {
        QVariant value;
        stream >> value;
        if (stream.status() == QDataStream::Ok) return value;
    } else if (status == kError) {
        QString code, message;
        QVariant details;
        stream >> code >> message >> details;
        if (stream.status() == QDataStream::Ok) throw PlatformException(code, message, details);
    }
    throw PlatformException(QStringLiteral("bad-reply"), QStringLiteral("The reply could not be read"));
}

}  // namespace codec

MethodResult::MethodResult(TwMessengerRef messenger, const TwMessageResponseHandle* handle)
    : messenger_(messenger), handle_(handle) {}

MethodResult::MethodResult(MethodResult&& other) noexcept : messenger_(other.messenger_), handle_(other.handle_) {
    other.handle_ = nullptr;
}

MethodResult::~MethodResult() {
    if (handle_) notImplemented();
}

void MethodResult::send(const QByteArray& bytes, bool empty) {
    if (!handle_) return;
    const TwMessageResponseHandle* handle = handle_;
    handle_ = nullptr;
    TwMessengerSendResponse(messenger_, handle, empty ? nullptr : reinterpret_cast<const uint8_t*>(bytes.constData()),
                            empty ? 0 : size_t(bytes.size()));
}

void MethodResult::success(const QVariant& value) { send(codec::encodeSuccess(value), false); }

void MethodResult::error(const QString& code, const QString& message, const QVariant& details) {
    send(codec::encodeError(code, message, details), false);
}

void MethodResult::notImplemented() { send({}, true); }

MethodChannel::MethodChannel(TwMessengerRef messenger, QString name)
    : messenger_(messenger), name_(std::move(name)), nameUtf8_(name_.toUtf8()) {}

MethodChannel::~MethodChannel() {
    if (handler_) TwMessengerSetCallback(messenger_, nameUtf8_.constData(), nullptr, nullptr);
}

void MethodChannel::setMethodCallHandler(Handler handler) {
    if (!handler) {
        handler_.reset();
        TwMessengerSetCallback(messenger_, nameUtf8_.constData(), nullptr, nullptr);
        return;
    }
    handler_ = std::make_shared<Handler>(std::move(handler));
    TwMessengerSetCallback(
        messenger_, nameUtf8_.constData(),
        [](TwMessengerRef messenger, const TwMessengerMessage* message, void* userData) {
            auto* handler = static_cast<Handler*>(userData);
            auto result = std::make_shared<MethodResult>(messenger, message->response_handle);
            MethodCall call;
            if (!codec::decodeCall(message->message, message->message_size, &call)) {
                result->error(QStringLiteral("bad-call"), QStringLiteral("The method call could not be read"));
                return;
            }
            (*handler)(call, std::move(result));
        },
        handler_.get());
}

QFuture<QVariant> MethodChannel::invokeMethod(const QString& method, const QVariant& arguments) const {
    auto* promise = new QPromise<QVariant>();
    QFuture<QVariant> future = promise->future();
    promise->start();
    const QByteArray bytes = codec::encodeCall({method, arguments});
    const bool sent = TwMessengerSendWithReply(
        messenger_, nameUtf8_.constData(), reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size()),
        [](const uint8_t* data, size_t size, void* userData) {
            std::unique_ptr<QPromise<QVariant>> promise(static_cast<QPromise<QVariant>*>(userData));
            try {
                promise->addResult(codec::decodeReply(data, size));
            } catch (...) {
                promise->setException(std::current_exception());
            }
            promise->finish();
        },
        promise);
    if (!sent) {
        promise->setException(std::make_exception_ptr(
            MissingPluginException(QStringLiteral("unavailable"), QStringLiteral("The engine is not running"))));
        promise->finish();
        delete promise;
    }
    return future;
}

}  // namespace tw
