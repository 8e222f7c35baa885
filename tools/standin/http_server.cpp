#include "http_server.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QLocale>
#include <QSslSocket>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>
#include <QUrlQuery>

#include <memory>

namespace standin {

namespace {

bool equalsIgnoreCase(QByteArrayView a, QByteArrayView b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// A header name is one token: no space before the colon, nothing a proxy could read otherwise.
bool isToken(QByteArrayView text) {
    if (text.isEmpty()) return false;
    for (const char c : text) {
        const bool alnum = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (!alnum && !QByteArrayView("!#$%&'*+-.^_`|~").contains(c)) return false;
    }
    return true;
}

enum class SizeText { Ok, Invalid, TooLarge };

// Digits of the given base only (no sign, space or list). A value past the limit is refused
// digit by digit, before it is ever computed, so no text can overflow.
SizeText parseSize(QByteArrayView text, int base, qint64 limit, qint64* out) {
    if (text.isEmpty()) return SizeText::Invalid;
    qint64 value = 0;
    for (const char c : text) {
        int digit = -1;
        if (c >= '0' && c <= '9') digit = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f') digit = c - 'a' + 10;
        else if (base == 16 && c >= 'A' && c <= 'F') digit = c - 'A' + 10;
        if (digit < 0) return SizeText::Invalid;
        if (digit > limit || value > (limit - digit) / base) return SizeText::TooLarge;
        value = value * base + digit;
    }
    *out = value;
    return SizeText::Ok;
}

// A line feed in [from, to) without the carriage return before it.
bool hasBareLineFeed(const QByteArray& buffer, qsizetype from, qsizetype to) {
    for (qsizetype at = buffer.indexOf('\n', from); at >= 0 && at < to; at = buffer.indexOf('\n', at + 1))
        if (at == 0 || buffer.at(at - 1) != '\r') return true;
    return false;
}

// Chunk-size lines are a few bytes; one that never ends is refused rather than buffered.
constexpr qsizetype kMaxChunkLine = 4096;

QByteArray httpDate() {
    return QLocale::c()
        .toString(QDateTime::currentDateTimeUtc(), QStringLiteral("ddd, dd MMM yyyy hh:mm:ss 'GMT'"))
        .toLatin1();
}

// What a streamed body puts in the connection's buffers ahead of what has left.
constexpr qint64 kStreamedAhead = 256 * 1024;

// The body as "Transfer-Encoding: chunked" sends it, in chunks of 64 KB and the empty last one.
QByteArray inChunks(const QByteArray& body) {
    constexpr qsizetype kChunk = 64 * 1024;
    QByteArray chunks;
    chunks.reserve(body.size() + (body.size() / kChunk + 2) * 12);
    for (qsizetype at = 0; at < body.size(); at += kChunk) {
        const QByteArrayView chunk = QByteArrayView(body).sliced(at, qMin(kChunk, body.size() - at));
        chunks += QByteArray::number(chunk.size(), 16) + "\r\n";
        chunks += chunk;
        chunks += "\r\n";
    }
    chunks += "0\r\n\r\n";
    return chunks;
}

}  // namespace

QByteArray HttpRequest::header(QByteArrayView name) const {
    for (const auto& h : headers)
        if (equalsIgnoreCase(h.first, name)) return h.second;
    return {};
}

bool HttpRequest::hasHeader(QByteArrayView name) const {
    for (const auto& h : headers)
        if (equalsIgnoreCase(h.first, name)) return true;
    return false;
}

QString HttpRequest::queryItem(const QString& key) const {
    return QUrlQuery(query).queryItemValue(key, QUrl::FullyDecoded);
}

void HttpResponse::setHeader(const QByteArray& name, const QByteArray& value) {
    for (auto& h : headers) {
        if (equalsIgnoreCase(h.first, name)) {
            h.second = value;
            return;
        }
    }
    headers.append({name, value});
}

void HttpResponse::removeHeader(const QByteArray& name) {
    headers.removeIf([&](const QPair<QByteArray, QByteArray>& h) { return equalsIgnoreCase(h.first, name); });
}

QByteArray HttpResponse::reasonPhrase(int status) {
    switch (status) {
    case 100: return "Continue";
    case 200: return "OK";
    case 201: return "Created";
    case 204: return "No Content";
    case 302: return "Found";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 408: return "Request Timeout";
    case 409: return "Conflict";
    case 410: return "Gone";
    case 413: return "Content Too Large";
    case 422: return "Unprocessable Content";
    case 429: return "Too Many Requests";
    case 431: return "Request Header Fields Too Large";
    case 500: return "Internal Server Error";
    case 501: return "Not Implemented";
    case 502: return "Bad Gateway";
    case 503: return "Service Unavailable";
    case 504: return "Gateway Timeout";
    default: return "Status";
    }
}

HttpServer::HttpServer(RequestHandler handler, QObject* parent) : QTcpServer(parent), handler_(std::move(handler)) {}

void HttpServer::incomingConnection(qintptr descriptor) {
    if (openConnections_ >= limits_.maxConnections) {
        // Refused before any byte is read or any handshake made: a flood of connections costs
        // this process a descriptor for a moment, nothing more.
        QTcpSocket refused;
        if (refused.setSocketDescriptor(descriptor)) refused.abort();
        return;
    }
    QTcpSocket* socket = nullptr;
    if (useTls_) {
        auto* ssl = new QSslSocket;
        if (!ssl->setSocketDescriptor(descriptor)) {
            delete ssl;
            return;
        }
        ssl->setSslConfiguration(tls_);
        // Handshake failures (a client that does not trust the certificate) end in a disconnect.
        QObject::connect(ssl, &QSslSocket::sslErrors, ssl, [](const QList<QSslError>&) {});
        ssl->startServerEncryption();
        socket = ssl;
    } else {
        socket = new QTcpSocket;
        if (!socket->setSocketDescriptor(descriptor)) {
            delete socket;
            return;
        }
    }
    socket->setReadBufferSize(limits_.readBufferBytes);
    auto* connection = new HttpConnection(socket, handler_, limits_, useTls_, this);
    ++openConnections_;
    connect(connection, &QObject::destroyed, this, [this] { --openConnections_; });
}

HttpConnection::HttpConnection(QTcpSocket* socket, RequestHandler handler, const HttpServerLimits& limits, bool tls,
                               QObject* parent)
    : QObject(parent), socket_(socket), handler_(std::move(handler)), limits_(limits), tls_(tls) {
    socket->setParent(this);
    idle_ = new QTimer(this);
    idle_->setSingleShot(true);
    connect(idle_, &QTimer::timeout, this, [this] {
        if (socket_) socket_->abort();
    });
    idle_->start(tls ? limits_.handshakeTimeoutMs : limits_.idleTimeoutMs);
    connect(socket, &QTcpSocket::readyRead, this, &HttpConnection::onReadyRead);
    connect(socket, &QTcpSocket::disconnected, this, &QObject::deleteLater);
    connect(socket, &QTcpSocket::errorOccurred, this, [this](QAbstractSocket::SocketError) {
        if (socket_ && socket_->state() == QAbstractSocket::UnconnectedState) deleteLater();
    });
}

void HttpConnection::restartIdleTimer() {
    if (state_ != State::Waiting) idle_->start(limits_.idleTimeoutMs);
}

void HttpConnection::onReadyRead() {
    if (!socket_) return;
    if (state_ == State::Closing) {
        // Whatever follows a refused request is not read as another request.
        socket_->readAll();
        return;
    }
    // While an answer is prepared or delayed, what the client sends next stays in the socket's
    // bounded buffer; it is read once the answer is out.
    if (state_ == State::Waiting) return;
    restartIdleTimer();
    processBuffer();
}

void HttpConnection::processBuffer() {
    while (socket_ && state_ != State::Waiting && state_ != State::Closing) {
        buffer_.append(socket_->readAll());
        if (state_ == State::Head) {
            // Skip empty lines between requests.
            while (buffer_.startsWith("\r\n")) {
                buffer_.remove(0, 2);
                headScanFrom_ = 0;
            }
            // Large header sections arrive in many reads: search only the new bytes.
            const qsizetype from = qMax<qsizetype>(0, headScanFrom_ - 3);
            const qsizetype end = buffer_.indexOf("\r\n\r\n", from);
            constexpr qsizetype sepLen = 4;
            // Every line of a head ends with CR LF. A lone LF is where another reader (a proxy in
            // front) could end a line, or the head, elsewhere: refused as soon as it arrives.
            if (hasBareLineFeed(buffer_, headScanFrom_, end < 0 ? buffer_.size() : end + sepLen)) {
                failAndClose(400, "err.bad_request");
                return;
            }
            if (end < 0) {
                headScanFrom_ = buffer_.size();
                if (buffer_.size() > limits_.maxHeaderBytes) failAndClose(431, "err.request_header_too_large");
                return;
            }
            if (end > limits_.maxHeaderBytes) {
                failAndClose(431, "err.request_header_too_large");
                return;
            }
            if (!parseHead(end)) return;
            buffer_.remove(0, end + sepLen);
            headScanFrom_ = 0;
            continue;
        }
        if (state_ == State::Body) {
            const qint64 take = qMin<qint64>(bodyRemaining_, buffer_.size());
            current_.body.append(buffer_.left(take));
            buffer_.remove(0, take);
            bodyRemaining_ -= take;
            if (bodyRemaining_ > 0) return;
            dispatch();
            continue;
        }
        if (state_ == State::Chunked) {
            if (!readChunkedBody()) return;
            dispatch();
            continue;
        }
    }
}

bool HttpConnection::parseHead(qsizetype headEnd) {
    current_ = HttpRequest{};
    current_.peer = socket_->peerAddress();
    current_.peerPort = socket_->peerPort();
    const QByteArray head = buffer_.left(headEnd);
    QList<QByteArray> lines = head.split('\n');
    for (auto& line : lines)
        if (line.endsWith('\r')) line.chop(1);
    if (lines.isEmpty()) {
        failAndClose(400, "err.bad_request");
        return false;
    }
    const QList<QByteArray> parts = lines.first().split(' ');
    if (parts.size() != 3 || !parts[2].startsWith("HTTP/1.")) {
        failAndClose(400, "err.bad_request");
        return false;
    }
    current_.method = parts[0];
    current_.target = parts[1];
    current_.version = parts[2];
    QByteArray target = current_.target;
    if (target.startsWith("http://") || target.startsWith("https://")) {
        const qsizetype slash = target.indexOf('/', target.indexOf("//") + 2);
        target = slash < 0 ? QByteArray("/") : target.mid(slash);
    }
    const qsizetype q = target.indexOf('?');
    const QByteArray rawPath = q < 0 ? target : target.left(q);
    current_.query = q < 0 ? QString() : QString::fromUtf8(target.mid(q + 1));
    current_.path = QUrl::fromPercentEncoding(rawPath);

    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray& line = lines[i];
        if (line.isEmpty()) continue;
        if (line.startsWith(' ') || line.startsWith('\t')) {
            // Obsolete line folding: readers that do not unfold it see another header, or none.
            failAndClose(400, "err.bad_request");
            return false;
        }
        const qsizetype colon = line.indexOf(':');
        const QByteArray value = line.mid(colon + 1).trimmed();
        if (colon <= 0 || !isToken(QByteArrayView(line).first(colon)) || value.contains('\r') || value.contains('\0')) {
            failAndClose(400, "err.bad_request");
            return false;
        }
        current_.headers.append({line.left(colon), value});
    }

    const QByteArray connection = current_.header("Connection").toLower();
    if (current_.version == "HTTP/1.0") keepAlive_ = connection.contains("keep-alive");
    else keepAlive_ = !connection.contains("close");

    // The body's framing must be beyond doubt: a request that two readers could split into
    // different requests (a proxy in front, this server behind) is refused, and the connection
    // with it.
    qsizetype lengthHeaders = 0, codingHeaders = 0;
    for (const auto& h : current_.headers) {
        if (equalsIgnoreCase(h.first, "Content-Length")) ++lengthHeaders;
        if (equalsIgnoreCase(h.first, "Transfer-Encoding")) ++codingHeaders;
    }
    if (lengthHeaders > 1 || codingHeaders > 1 || (lengthHeaders && codingHeaders) ||
        (codingHeaders && current_.version == "HTTP/1.0")) {
        failAndClose(400, "err.bad_request");
        return false;
    }
    if (codingHeaders) {
        if (!equalsIgnoreCase(current_.header("Transfer-Encoding"), "chunked")) {
            failAndClose(501, "err.transfer_coding_not_supported");
            return false;
        }
        state_ = State::Chunked;
    } else {
        qint64 length = 0;
        const SizeText parsed = lengthHeaders
                                    ? parseSize(current_.header("Content-Length"), 10, limits_.maxBodyBytes, &length)
                                    : SizeText::Ok;
        if (parsed == SizeText::Invalid) {
            failAndClose(400, "err.bad_request");
            return false;
        }
        if (parsed == SizeText::TooLarge) {
            failAndClose(413, "err.request_body_too_large");
            return false;
        }
        bodyRemaining_ = length;
        state_ = State::Body;
    }
    if (equalsIgnoreCase(current_.header("Expect"), "100-continue")) socket_->write("HTTP/1.1 100 Continue\r\n\r\n");
    return true;
}

bool HttpConnection::readChunkedBody() {
    for (;;) {
        const qsizetype lineEnd = buffer_.indexOf("\r\n");
        if (lineEnd > kMaxChunkLine || (lineEnd < 0 && buffer_.size() > kMaxChunkLine)) {
            failAndClose(400, "err.bad_request");
            return false;
        }
        if (lineEnd < 0) return false;
        QByteArrayView sizeText(buffer_.constData(), lineEnd);
        const qsizetype semi = sizeText.indexOf(';');
        if (semi >= 0) {
            // Chunk extensions are ignored; blanks may stand before them, nowhere else.
            sizeText = sizeText.first(semi);
            while (sizeText.endsWith(' ') || sizeText.endsWith('\t')) sizeText.chop(1);
        }
        qint64 size = 0;
        switch (parseSize(sizeText, 16, limits_.maxBodyBytes - current_.body.size(), &size)) {
        case SizeText::Invalid: failAndClose(400, "err.bad_request"); return false;
        case SizeText::TooLarge: failAndClose(413, "err.request_body_too_large"); return false;
        case SizeText::Ok: break;
        }
        if (size == 0) {
            // The last chunk; trailer fields (ignored) end with an empty line.
            const qsizetype trailerEnd = buffer_.indexOf("\r\n\r\n", lineEnd);
            if (trailerEnd < 0) {
                if (buffer_.size() > limits_.maxHeaderBytes) failAndClose(431, "err.request_header_too_large");
                return false;
            }
            buffer_.remove(0, trailerEnd + 4);
            return true;
        }
        // size is at most the body limit, so these sums stay small.
        const qsizetype dataEnd = lineEnd + 2 + qsizetype(size);
        if (buffer_.size() < dataEnd + 2) return false;
        if (QByteArrayView(buffer_).sliced(dataEnd, 2) != "\r\n") {
            failAndClose(400, "err.bad_request");
            return false;
        }
        current_.body.append(buffer_.constData() + lineEnd + 2, size);
        buffer_.remove(0, dataEnd + 2);
    }
}

void HttpConnection::dispatch() {
    state_ = State::Waiting;
    idle_->stop();
    HttpResponse response = handler_(current_);
    if (response.delayMs > 0) {
        QTimer::singleShot(response.delayMs, this, [this, response] { send(response); });
    } else {
        send(response);
    }
}

void HttpConnection::send(const HttpResponse& response) {
    if (!socket_) return;
    if (response.drop) {
        state_ = State::Closing;
        socket_->abort();
        return;
    }
    const bool close = response.closeAfter || !keepAlive_;
    // A chunked body streams below, unless it is cut: then its chunks go at once, cut short.
    const QByteArray body = response.chunked && response.cutAfter >= 0 ? inChunks(response.body) : response.body;
    QByteArray out;
    out.reserve(512 + body.size());
    out +=
        "HTTP/1.1 " + QByteArray::number(response.status) + ' ' + HttpResponse::reasonPhrase(response.status) + "\r\n";
    bool hasType = false;
    for (const auto& h : response.headers) {
        if (equalsIgnoreCase(h.first, "Content-Type")) hasType = true;
        out += h.first + ": " + h.second + "\r\n";
    }
    if (!hasType && !response.body.isEmpty()) out += "Content-Type: application/octet-stream\r\n";
    const qint64 length = response.declaredLength >= 0 ? response.declaredLength : response.body.size();
    out += response.chunked ? QByteArray("Transfer-Encoding: chunked\r\n")
                            : "Content-Length: " + QByteArray::number(length) + "\r\n";
    out += "Date: " + httpDate() + "\r\n";
    out += "Server: tidewatch-standin\r\n";
    out += close ? "Connection: close\r\n" : "Connection: keep-alive\r\n";
    out += "\r\n";
    if (response.cutAfter >= 0) {
        out += body.left(qMin<qint64>(response.cutAfter, qMax<qint64>(0, body.size() - 1)));
        socket_->write(out);
        state_ = State::Closing;
        // A stalled answer leaves the client waiting in the middle of the body.
        if (!response.stall) abortWhenFlushed();
        return;
    }
    if (response.chunked) {
        socket_->write(out);
        streamChunks(response.body, close);
        return;
    }
    out += body;
    socket_->write(out);
    if (response.declaredLength >= 0) {
        // The rest of the announced body never comes; the client gives up and closes.
        state_ = State::Closing;
        return;
    }
    finishResponse(close);
}

void HttpConnection::finishResponse(bool close) {
    if (close) {
        state_ = State::Closing;
        socket_->disconnectFromHost();
        return;
    }
    state_ = State::Head;
    restartIdleTimer();
    // A pipelined request may already wait in the buffer.
    QTimer::singleShot(0, this, &HttpConnection::processBuffer);
}

void HttpConnection::streamChunks(const QByteArray& body, bool close) {
    // Written as the connection takes it, as a server streams a long answer: a client that does
    // not read holds the rest back here, and none of it waits to be encrypted all at once.
    auto chunks = std::make_shared<QByteArray>(inChunks(body));
    auto sent = std::make_shared<qsizetype>(0);
    auto more = std::make_shared<QMetaObject::Connection>();
    auto writeMore = [this, chunks, sent, more, close] {
        if (!socket_) return;
        const auto pending = [this] {
            qint64 bytes = socket_->bytesToWrite();
            if (auto* ssl = qobject_cast<QSslSocket*>(socket_.data())) bytes += ssl->encryptedBytesToWrite();
            return bytes;
        };
        while (*sent < chunks->size() && pending() < kStreamedAhead) {
            const qsizetype piece = qMin<qsizetype>(kStreamedAhead, chunks->size() - *sent);
            socket_->write(chunks->constData() + *sent, piece);
            *sent += piece;
        }
        if (*sent < chunks->size()) return;
        QObject::disconnect(*more);
        finishResponse(close);
    };
    if (auto* ssl = qobject_cast<QSslSocket*>(socket_.data()))
        *more = connect(ssl, &QSslSocket::encryptedBytesWritten, this, writeMore);
    else *more = connect(socket_.data(), &QIODevice::bytesWritten, this, writeMore);
    writeMore();
}

void HttpConnection::failAndClose(int status, const QByteArray& message) {
    HttpResponse response;
    response.status = status;
    response.setHeader("statusmessage", message);
    response.setHeader("Content-Type", "application/json; charset=utf-8");
    response.body = "{\"statusmessage\":\"" + message + "\"}";
    response.closeAfter = true;
    state_ = State::Waiting;
    send(response);
}

void HttpConnection::abortWhenFlushed() {
    // Let the partial answer leave the process (through TLS, too), then cut the connection
    // without an orderly shutdown, so the client sees a body shorter than announced.
    auto* poll = new QTimer(this);
    auto started = std::make_shared<QElapsedTimer>();
    started->start();
    connect(poll, &QTimer::timeout, this, [this, poll, started] {
        if (!socket_) {
            poll->stop();
            return;
        }
        socket_->flush();
        qint64 pending = socket_->bytesToWrite();
        if (auto* ssl = qobject_cast<QSslSocket*>(socket_.data())) pending += ssl->encryptedBytesToWrite();
        if ((pending == 0 && started->elapsed() > 50) || started->elapsed() > 5000) {
            poll->stop();
            socket_->abort();
        }
    });
    poll->start(10);
}

}  // namespace standin
