#include "utils/single_copy.h"

#include "l10n/start_texts.h"
#include "utils/console.h"
#include "utils/preferences.h"
#include "utils/user_files.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace tw {

namespace {

// A copy that has just taken the lock opens its socket a moment later, and one that is ending
// closes its socket a moment before it lets the lock go: a start tries again for this long.
constexpr int kReachPatienceMs = 2000;
constexpr int kRetryMs = 100;
// How long a running copy may take to answer; past that it is taken to be hung.
constexpr int kAnswerWaitMs = 5000;
// A start sends its whole request at once: a connection that has not within this time is not
// one, and is dropped, so that nothing can keep the running copy's socket busy.
constexpr int kRequestWaitMs = 2000;
constexpr qint64 kLongestRequest = 4096;
// "raise <copy id>[ <activation token, percent-encoded>]" and "raised <copy id> <1|0>", one line
// each: both sides name the data folder, so that copies of two data folders sharing a runtime
// folder never act on each other's request.
const QByteArray kRequestWord = "raise";
const QByteArray kAnswerWord = "raised";

// The texts of a start refused: the user's language, as the application chooses it at start-up.
QString startText(const l10n::TextPair& pair) {
    return QString::fromUtf8(preferences::getLocale().language() == QLocale::English ? pair.en : pair.pt);
}

// The lock's path with every link resolved, also before the data folder exists: its deepest
// existing folder resolved, the rest as named.
QString canonicalLockPath() {
    QString existing = QDir::cleanPath(QFileInfo(SingleCopy::lockPath()).absoluteFilePath());
    QString rest;
    while (!QFileInfo::exists(existing)) {
        const QFileInfo info(existing);
        if (info.path() == existing) break;
        rest.prepend(u'/' + info.fileName());
        existing = info.path();
    }
    const QString canonical = QFileInfo(existing).canonicalFilePath();
    return (canonical.isEmpty() ? existing : canonical) + rest;
}

// Beside the lock: a start holds it while it makes its lock or removes one left behind, and a
// copy while it lets its own go, so that none of these ever overlap. Qt's own stale rule keeps a
// live holder's guard (by its flock and its PID) and takes over an empty one left by a power cut
// once it is half a minute old.
QString guardPath(const QString& lockPath) { return lockPath + QStringLiteral(".rmlock"); }

// Why the lock could not be used: denied to this user, or refused by the file system (read-only,
// full, without locks).
using Refusal = const l10n::TextPair*;
Refusal refusalOf(QLockFile::LockError error) {
    return error == QLockFile::PermissionError ? &l10n::start::permissionDenied : &l10n::start::fileSystemRefused;
}
Refusal refusalOf(int error) {
    return error == EACCES || error == EPERM ? &l10n::start::permissionDenied : &l10n::start::fileSystemRefused;
}

// A lock that no live process holds is removed. The kernel knows which: its holder keeps the
// file's flock for as long as it runs (on another host sharing the folder, through the file
// system), while what the file says (nothing after a power cut, another host's name) proves
// nothing. Opened for writing, as the lock itself is: a lock this user may not write, or a folder
// where it may not be removed, is told as such rather than taken for a live holder.
enum class LeftLock { Removed, Held, Refused };
LeftLock removeUnheldLock(const QString& path, Refusal& refusal) {
    const QByteArray name = QFile::encodeName(path);
    const int file = ::open(name.constData(), O_WRONLY | O_CLOEXEC);
    if (file < 0) {
        if (errno == ENOENT) return LeftLock::Removed;
        refusal = refusalOf(errno);
        return LeftLock::Refused;
    }
    LeftLock outcome = LeftLock::Removed;
    if (::flock(file, LOCK_EX | LOCK_NB) != 0) outcome = errno == EWOULDBLOCK ? LeftLock::Held : LeftLock::Refused;
    else if (::unlink(name.constData()) != 0 && errno != ENOENT) outcome = LeftLock::Refused;
    if (outcome == LeftLock::Refused) refusal = refusalOf(errno);
    ::close(file);
    return outcome;
}

// What a start's attempt at the lock came to. Occupied: a live process holds the lock, or another
// start or an ending copy holds the guard for a moment.
enum class Attempt { Taken, Occupied, Refused };

// Makes the lock, taking over a left one, all under the guard. Qt makes a lock file first and
// locks it after: in between, the file is as empty and free as one a power cut left behind, and
// only the guard tells a start that is making it from one that is gone.
Attempt makeTheLock(QLockFile& lock, Refusal& refusal) {
    QLockFile guard(guardPath(lock.fileName()));
    if (!guard.tryLock()) {
        if (guard.error() == QLockFile::LockFailedError) return Attempt::Occupied;
        refusal = refusalOf(guard.error());
        return Attempt::Refused;
    }
    if (lock.tryLock()) return Attempt::Taken;
    if (lock.error() == QLockFile::LockFailedError) {
        switch (removeUnheldLock(lock.fileName(), refusal)) {
        case LeftLock::Held: return Attempt::Occupied;
        case LeftLock::Refused: return Attempt::Refused;
        case LeftLock::Removed:
            if (lock.tryLock()) return Attempt::Taken;
            break;
        }
    }
    if (lock.error() == QLockFile::LockFailedError) return Attempt::Occupied;
    refusal = refusalOf(lock.error());
    return Attempt::Refused;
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

struct Asked {
    QString failure;  // empty when the running copy answered
    bool raised = false;
};

Asked askForTheFront(QLocalSocket& socket, const QByteArray& activationToken) {
    const QByteArray id = SingleCopy::copyId().toLatin1();
    QByteArray request = kRequestWord + ' ' + id;
    if (!activationToken.isEmpty()) request += ' ' + activationToken.toPercentEncoding();
    socket.write(request + '\n');
    const QDeadlineTimer deadline(kAnswerWaitMs);
    while (!socket.canReadLine()) {
        if (!socket.waitForReadyRead(int(deadline.remainingTime()))) return {connectionErrorText(socket)};
    }
    const QList<QByteArray> answer = socket.readLine(kLongestRequest).trimmed().split(' ');
    if (answer.size() != 3 || answer[0] != kAnswerWord || answer[1] != id)
        return {QStringLiteral("it gave an answer of another program")};
    return {QString(), answer[2] == "1"};
}

SingleCopy::Claim refused(const QString& consoleLine, const QString& userText) {
    console::printLine(consoleLine);
    return {nullptr, nullptr, 1, userText};
}

SingleCopy::Claim lockRefused(Refusal reason) {
    return refused(
        QStringLiteral("The lock %1 could not be taken (%2); nothing was opened")
            .arg(SingleCopy::lockPath(), QString::fromUtf8(reason->en)),
        startText(l10n::start::lockRefused).arg(SingleCopy::lockPath(), startText(*reason), user_files::dataFolder()));
}

// A live process holds the lock, but no copy answered for it.
SingleCopy::Claim notAnswering(const QLockFile& lock, const QString& why) {
    qint64 pid = 0;
    QString host;
    QString application;
    const bool known = lock.getLockInfo(&pid, &host, &application);
    const QString process = known ? QString::number(pid) : QString();
    const QString holder =
        known ? QStringLiteral("process %1 on %2").arg(process, host) : QStringLiteral("a process yet unnamed");
    return refused(QStringLiteral("tidewatch is already running (%1 holds %2), but it could not be asked for its "
                                  "window through %3: %4")
                       .arg(holder, SingleCopy::lockPath(), SingleCopy::socketPath(), why),
                   known ? startText(l10n::start::copyNotAnswering).arg(process, host)
                         : startText(l10n::start::unnamedCopyNotAnswering));
}

// A lock let go without the guard: kept open, never removed, for as long as the process runs.
[[gnu::used]] QLockFile* lockLeftInPlace = nullptr;

void drop(QLocalSocket* socket) {
    socket->abort();
    socket->deleteLater();
}

}  // namespace

void SingleCopy::LetGoBetweenTakeovers::operator()(QLockFile* lock) const {
    if (lock->isLocked()) {
        // A start holds the guard for a moment; one that never lets it go delays the end no
        // longer than a start waits for an answer.
        QLockFile guard(guardPath(lock->fileName()));
        if (!guard.tryLock(kAnswerWaitMs)) {
            // Removed now, the file could take with it a lock that a start makes in its place. It
            // stays open, unremoved, until the process ends: the kernel then frees its flock, and
            // the next start takes it over.
            lockLeftInPlace = lock;
            return;
        }
        lock->unlock();
    }
    delete lock;
}

QString SingleCopy::lockPath() { return user_files::dataFolder() + QStringLiteral("/tidewatch.lock"); }

QString SingleCopy::copyId() {
    return QString::fromLatin1(
        QCryptographicHash::hash(canonicalLockPath().toUtf8(), QCryptographicHash::Sha256).toHex().left(12));
}

QString SingleCopy::socketPath() {
    // Qt names no runtime folder where none is the user's alone (XDG_RUNTIME_DIR unset or another
    // user's, and its own fallback taken): the data folder is, and a short name keeps the socket's
    // path within what a socket address holds.
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty()) folder = user_files::dataFolder();
    return folder + QStringLiteral("/tidewatch-") + copyId();
}

QByteArray SingleCopy::launcherActivationToken() {
    const QByteArray wayland = qgetenv("XDG_ACTIVATION_TOKEN");
    return wayland.isEmpty() ? qgetenv("DESKTOP_STARTUP_ID") : wayland;
}

SingleCopy::Claim SingleCopy::claim(const QByteArray& activationToken) {
    const QString folder = user_files::dataFolder();
    if (!user_files::makeFolder(folder)) {
        return refused(QStringLiteral("The data folder %1 could not be made; nothing was opened").arg(folder),
                       startText(l10n::start::dataFolderNotMade).arg(folder));
    }
    HeldLock lock(new QLockFile(lockPath()));
    // Held for as long as the copy runs, which may be days: Qt never takes a lock over for its age.
    lock->setStaleLockTime(0);
    const QDeadlineTimer patience(kReachPatienceMs);
    for (;;) {
        Refusal refusal = nullptr;
        const Attempt attempt = makeTheLock(*lock, refusal);
        if (attempt == Attempt::Taken) {
            QFile::setPermissions(lockPath(), user_files::kFilePermissions);
            std::unique_ptr<SingleCopy> server(new SingleCopy);
            server->serve();
            return {std::move(lock), std::move(server), 0, QString()};
        }
        // A running copy is asked first, even when the lock cannot be used: a full disk keeps a
        // start from making the guard, not from raising the copy that runs.
        QLocalSocket socket;
        socket.connectToServer(socketPath());
        if (socket.waitForConnected(kAnswerWaitMs)) {
            const Asked asked = askForTheFront(socket, activationToken);
            if (!asked.failure.isEmpty()) return notAnswering(*lock, asked.failure);
            console::printLine(asked.raised ? QStringLiteral("tidewatch is already running: it was asked to bring its "
                                                             "window to the front")
                                            : QStringLiteral("tidewatch is already running: it was asked to bring its "
                                                             "window to the front, but has none to show yet"));
            return {nullptr, nullptr, 0, QString()};
        }
        if (attempt == Attempt::Refused) return lockRefused(refusal);
        // Nobody answers yet: a copy that has just taken the lock opens its socket a moment later.
        if (patience.hasExpired()) return notAnswering(*lock, connectionErrorText(socket));
        QThread::msleep(kRetryMs);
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
    id_ = copyId().toLatin1();
    connect(&server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = server_.nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            auto* wait = new QTimer(socket);
            wait->setSingleShot(true);
            connect(wait, &QTimer::timeout, socket, [socket] { drop(socket); });
            wait->start(kRequestWaitMs);
            connect(socket, &QLocalSocket::readyRead, this, [this, socket, wait] {
                if (answer(socket)) wait->stop();
            });
        }
    });
}

bool SingleCopy::answer(QLocalSocket* socket) {
    if (!socket->canReadLine()) {
        // More than a request without its line's end: not a start of this program.
        if (socket->bytesAvailable() > kLongestRequest) drop(socket);
        return false;
    }
    const QList<QByteArray> request = socket->readLine(kLongestRequest + 1).trimmed().split(' ');
    // Not a start of this program, or one of another data folder's: nothing is raised for it.
    if (request.size() < 2 || request.size() > 3 || request[0] != kRequestWord || request[1] != id_) {
        drop(socket);
        return true;
    }
    QByteArray token = request.size() == 3 ? QByteArray::fromPercentEncoding(request[2]) : QByteArray();
    // No launcher makes one with a NUL; it would cut the token short wherever it is passed on.
    if (token.contains('\0')) token.clear();
    const bool raised = frontHandler_ && frontHandler_(token);
    socket->write(kAnswerWord + ' ' + id_ + ' ' + (raised ? '1' : '0') + '\n');
    socket->disconnectFromServer();
    return true;
}

}  // namespace tw
