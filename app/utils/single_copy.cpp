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

#include <sys/stat.h>

#include <optional>
#include <tuple>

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

// Which file the lock's path names, and since when: a new file, or the same one rewritten,
// differs.
using FileIdentity = std::tuple<dev_t, ino_t, time_t, long>;
std::optional<FileIdentity> identityOf(const QString& path) {
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0) return std::nullopt;
    return FileIdentity{info.st_dev, info.st_ino, info.st_ctim.tv_sec, info.st_ctim.tv_nsec};
}

// Beside the lock: starts that take over a left lock wait for one another on it, and a copy
// lets its lock go only while it holds it.
QString removalGuardPath(const QString& lockPath) { return lockPath + QStringLiteral(".rmlock"); }

// A lock that no live process holds is removed. The kernel knows which: its holder keeps the
// file's flock for as long as it runs (on another host sharing the folder, through the file
// system), while what the file says (nothing after a power cut, another host's name) proves
// nothing. Two guards keep a start from removing a lock that another start has only just made and
// not yet locked: the file must be the one seen a retry earlier, unchanged; and removers wait for
// one another on the ".rmlock" beside it, as Qt's own removal of stale locks does.
bool takeOverLeftLock(QLockFile& lock, const std::optional<FileIdentity>& seenBefore) {
    if (!seenBefore) return false;
    QLockFile removal(removalGuardPath(SingleCopy::lockPath()));
    if (!removal.tryLock()) return false;
    return identityOf(SingleCopy::lockPath()) == seenBefore && lock.removeStaleLockFile();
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

void drop(QLocalSocket* socket) {
    socket->abort();
    socket->deleteLater();
}

}  // namespace

void SingleCopy::LetGoBetweenTakeovers::operator()(QLockFile* lock) const {
    if (lock->isLocked()) {
        // A takeover holds the guard for a moment; one that never lets it go delays the end no
        // longer than a start waits for an answer.
        QLockFile guard(removalGuardPath(lock->fileName()));
        guard.tryLock(kAnswerWaitMs);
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
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return folder.isEmpty() ? QString() : folder + QStringLiteral("/tidewatch-") + copyId();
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
    std::optional<FileIdentity> seenBefore;
    for (;;) {
        if (lock->tryLock()) {
            QFile::setPermissions(lockPath(), user_files::kFilePermissions);
            std::unique_ptr<SingleCopy> server(new SingleCopy);
            server->serve();
            return {std::move(lock), std::move(server), 0, QString()};
        }
        if (lock->error() != QLockFile::LockFailedError) {
            const bool denied = lock->error() == QLockFile::PermissionError;
            return refused(
                QStringLiteral("The lock %1 could not be taken (%2); nothing was opened")
                    .arg(lockPath(), QString::fromUtf8(denied ? l10n::start::permissionDenied.en
                                                              : l10n::start::fileSystemRefused.en)),
                startText(l10n::start::lockRefused)
                    .arg(lockPath(), startText(denied ? l10n::start::permissionDenied : l10n::start::fileSystemRefused),
                         folder));
        }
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
        // Nobody answers for the lock: taken over when no live process holds it, then tried again.
        if (takeOverLeftLock(*lock, seenBefore)) continue;
        if (patience.hasExpired()) return notAnswering(*lock, connectionErrorText(socket));
        seenBefore = identityOf(lockPath());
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
    const QByteArray token = request.size() == 3 ? QByteArray::fromPercentEncoding(request[2]) : QByteArray();
    const bool raised = frontHandler_ && frontHandler_(token);
    socket->write(kAnswerWord + ' ' + id_ + ' ' + (raised ? '1' : '0') + '\n');
    socket->disconnectFromServer();
    return true;
}

}  // namespace tw
