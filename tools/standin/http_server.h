// A small HTTP/1.1 server over TLS (or plain TCP) for the Quaynet stand-in.
//
// Qt HTTP Server 6.4 keeps header order, but it gives up on very large header sections (a
// "docInfoCompact" of a few thousand documents is hundreds of KB) and offers no way to delay an
// answer without blocking, to cut a body in the middle or to drop a connection unanswered; the
// fault injection needs all three. This server reads one request at a time per connection,
// keeps every header in arrival order with its name as sent, and answers with Content-Length.
#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QPair>
#include <QPointer>
#include <QSslConfiguration>
#include <QString>
#include <QTcpServer>

#include <functional>

class QTcpSocket;
class QTimer;

namespace standin {

using HeaderList = QList<QPair<QByteArray, QByteArray>>;

struct HttpRequest {
    QByteArray method;
    QByteArray target;   // as sent: path plus query
    QString path;        // percent-decoded path, without the query
    QString query;       // raw query text, without "?"
    QByteArray version;  // "HTTP/1.1"
    HeaderList headers;  // arrival order, names as sent
    QByteArray body;
    QHostAddress peer;
    quint16 peerPort = 0;  // tells the client's connections apart

    // First header of that name, compared without regard to ASCII case.
    QByteArray header(QByteArrayView name) const;
    bool hasHeader(QByteArrayView name) const;
    QString queryItem(const QString& key) const;
};

struct HttpResponse {
    int status = 200;
    HeaderList headers;
    QByteArray body;

    // Delivery (fault injection).
    int delayMs = 0;             // wait this long before answering
    qint64 cutAfter = -1;        // >= 0: send the head and this many body bytes, then cut
    qint64 declaredLength = -1;  // >= 0: announce this "Content-Length", send the body, keep the connection
    bool drop = false;           // close the connection without answering
    bool stall = false;          // with cutAfter: keep the connection open, sending nothing more
    bool closeAfter = false;     // close after answering
    bool chunked = false;        // the body in chunks ("Transfer-Encoding: chunked") as the client reads them

    void setHeader(const QByteArray& name, const QByteArray& value);
    void removeHeader(const QByteArray& name);
    static QByteArray reasonPhrase(int status);
};

using RequestHandler = std::function<HttpResponse(const HttpRequest&)>;

struct HttpServerLimits {
    // The whole header section: a "docInfoCompact" of 5,000 documents is about 400 KB.
    qint64 maxHeaderBytes = 2 * 1024 * 1024;
    qint64 maxBodyBytes = 16 * 1024 * 1024;
    // Connections open at once; one more is closed as soon as it is accepted.
    int maxConnections = 256;
    // What is read from a connection ahead of its parsing: while an answer is prepared or delayed
    // the rest waits in the kernel, and the client waits with it.
    qint64 readBufferBytes = 64 * 1024;
    int handshakeTimeoutMs = 30000;
    int idleTimeoutMs = 300000;
};

class HttpServer : public QTcpServer {
    Q_OBJECT
public:
    explicit HttpServer(RequestHandler handler, QObject* parent = nullptr);

    // Without a configuration the server speaks plain HTTP.
    void setTls(const QSslConfiguration& config) {
        tls_ = config;
        useTls_ = true;
    }
    bool usesTls() const { return useTls_; }
    void setLimits(const HttpServerLimits& limits) { limits_ = limits; }

protected:
    void incomingConnection(qintptr descriptor) override;

private:
    RequestHandler handler_;
    QSslConfiguration tls_;
    bool useTls_ = false;
    HttpServerLimits limits_;
    int openConnections_ = 0;
};

class HttpConnection : public QObject {
    Q_OBJECT
public:
    HttpConnection(QTcpSocket* socket, RequestHandler handler, const HttpServerLimits& limits, bool tls,
                   QObject* parent = nullptr);

private:
    void onReadyRead();
    void processBuffer();
    bool parseHead(qsizetype headEnd);
    bool readChunkedBody();
    void dispatch();
    void send(const HttpResponse& response);
    void finishResponse(bool close);
    void streamChunks(const QByteArray& body, bool close);
    void failAndClose(int status, const QByteArray& message);
    void abortWhenFlushed();
    void restartIdleTimer();

    enum class State { Head, Body, Chunked, Waiting, Closing };

    QPointer<QTcpSocket> socket_;
    RequestHandler handler_;
    HttpServerLimits limits_;
    bool tls_;
    QByteArray buffer_;
    qsizetype headScanFrom_ = 0;  // where the search for the end of the head goes on
    State state_ = State::Head;
    HttpRequest current_;
    qint64 bodyRemaining_ = 0;
    bool keepAlive_ = true;
    QTimer* idle_ = nullptr;
};

}  // namespace standin
