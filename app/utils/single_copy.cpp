#include "utils/single_copy.h"

#include "utils/console.h"
#include "utils/user_files.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>

namespace tw {

namespace {

// A copy that has just taken the lock opens its socket a moment later, and one that is ending
// closes its socket a moment before it lets the lock go: a start tries again for this long.
constexpr int kReachPatienceMs = 2000;
// How long a running copy may take to answer; past that it is taken to be hung.
constexpr int kAnswerWaitMs = 5000;
const QByteArray kRequest = "raise\n";
const QByteArray kAnswer = "raised\n";

QString lockErrorText(QLockFile::LockError error) {
    return error == QLockFile::PermissionError ? QStringLiteral("permission denied")
                                               : QStringLiteral("the file system refused it");
}

QString connectionErrorText(const QLocalSocket& socket) {
    switch (socket.error()) {
    case QLocalSocket::ServerNotFoundError: return QStringLiteral("its socket is missing");
    case QLocalSocket::ConnectionRefusedError: return QStringLiteral("its socket refused the connection");
    case QLocalSocket::PeerClosedError: return QStringLiteral("it closed the connection without an answer");
    case QLocalSocket::SocketTimeoutError:
        return QStringLiteral("it did not answer within %1 seconds").arg(kAnswerWaitMs / 1000);
    default: return socket.errorString();
    }
}

// Empty when the running copy answered; otherwise why it did not.
QString askForTheFront(QLocalSocket& socket) {
    socket.write(kRequest);
    const QDeadlineTimer deadline(kAnswerWaitMs);
    while (!socket.canReadLine()) {
        if (!socket.waitForReadyRead(int(deadline.remainingTime()))) return connectionErrorText(socket);
    }
    return socket.readLine() == kAnswer ? QString() : QStringLiteral("it gave an answer of another program");
}

SingleCopy::Claim unreachable(const QString& why) {
    console::printLine(QStringLiteral("tidewatch is already running (it holds %1), but it could not be asked for its "
                                      "window through %2: %3")
                           .arg(SingleCopy::lockPath(), SingleCopy::socketPath(), why));
    return {nullptr, 1};
}

}  // namespace

// Held for as long as the copy runs, which may be days: only a holder that is gone makes the lock
// stale, never its age.
SingleCopy::SingleCopy() : lock_(lockPath()) { lock_.setStaleLockTime(0); }

QString SingleCopy::lockPath() { return user_files::dataFolder() + QStringLiteral("/tidewatch.lock"); }

QString SingleCopy::socketPath() {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return folder.isEmpty() ? QString() : folder + QStringLiteral("/tidewatch");
}

SingleCopy::Claim SingleCopy::claim() {
    if (!user_files::makeFolder(user_files::dataFolder())) {
        console::printLine(
            QStringLiteral("The data folder %1 could not be made; nothing was opened").arg(user_files::dataFolder()));
        return {nullptr, 1};
    }
    std::unique_ptr<SingleCopy> copy(new SingleCopy);
    const QDeadlineTimer patience(kReachPatienceMs);
    for (;;) {
        if (copy->lock_.tryLock()) {
            QFile::setPermissions(lockPath(), user_files::kFilePermissions);
            copy->serve();
            return {std::move(copy), 0};
        }
        if (copy->lock_.error() != QLockFile::LockFailedError) {
            console::printLine(QStringLiteral("The lock %1 could not be taken (%2); nothing was opened")
                                   .arg(lockPath(), lockErrorText(copy->lock_.error())));
            return {nullptr, 1};
        }
        QLocalSocket socket;
        socket.connectToServer(socketPath());
        if (socket.waitForConnected(kAnswerWaitMs)) {
            const QString failure = askForTheFront(socket);
            if (!failure.isEmpty()) return unreachable(failure);
            console::printLine(
                QStringLiteral("tidewatch is already running: it was asked to bring its window to the front"));
            return {nullptr, 0};
        }
        if (patience.hasExpired()) return unreachable(connectionErrorText(socket));
        QThread::msleep(100);
    }
}

void SingleCopy::serve() {
    const QString path = socketPath();
    // With an access option the socket is made aside and moved into place: one left behind by a
    // killed copy is replaced, and no running copy serves it, since this one holds the lock.
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    if (!server_.listen(path)) {
        console::printLine(QStringLiteral("A later start of tidewatch cannot reach this one through %1: %2")
                               .arg(path, server_.errorString()));
        return;
    }
    connect(&server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = server_.nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] { answer(socket); });
        }
    });
}

void SingleCopy::answer(QLocalSocket* socket) {
    if (!socket->canReadLine()) {
        // More than a request without its line's end: not a start of this program.
        if (socket->bytesAvailable() > kRequest.size()) socket->abort();
        return;
    }
    if (socket->readLine() != kRequest) return socket->abort();
    Q_EMIT frontAsked();
    socket->write(kAnswer);
    socket->disconnectFromServer();
}

}  // namespace tw
