// One copy of the program per data folder. Two copies over one data folder undo each other's work:
// the database's first opening repairs what the journal names, and a running import's journal
// names what it is still writing. The copy that holds the lock in the data folder is the only one
// that opens anything; a later start asks it, through a local socket in the user's runtime folder
// (the data folder where there is none of the user's own) named after that lock, to bring its
// window to the front, and ends.
#pragma once

#include <QLocalServer>
#include <QLockFile>
#include <QObject>

#include <functional>
#include <memory>

class QLocalSocket;

namespace tw {

class SingleCopy : public QObject {
    Q_OBJECT

public:
    // Lets the lock go only while no start is making a lock or taking over a left one. Qt lets a
    // lock go by closing it, which frees its flock, and only then removing its file: a takeover in
    // between would find the lock free and remove it, make its own, and see that one removed by
    // this copy, leaving the next start free to open beside it. Without the guard, the file stays
    // where it is until the process ends, for the next start to take over.
    struct LetGoBetweenTakeovers {
        void operator()(QLockFile* lock) const;
    };
    using HeldLock = std::unique_ptr<QLockFile, LetGoBetweenTakeovers>;

    // What a start learnt. The copy that holds the lock keeps both parts; the lock is the last
    // thing the process lets go of, after its thread pools have drained.
    struct Claim {
        HeldLock lock;
        std::unique_ptr<SingleCopy> server;
        int exitCode = 0;
        // When the start was refused: why, and what the user can do, in the user's language, for a
        // window (the console has said it too).
        QString refusal;
    };
    // Brings the window to the front for a later start, with the launcher's activation token
    // (empty without one); true when it did.
    using FrontHandler = std::function<bool(const QByteArray& activationToken)>;

    // Called before anything opens the database. A lock that no live process holds (left by a copy
    // that is gone, whatever it holds) is taken over. When a running copy holds it, that copy is
    // asked to bring its window to the front, with activationToken, and the code is 0; when it
    // cannot be asked, or the lock cannot be made, used or taken over at all, the console says
    // why, the refusal too, and the code is 1.
    static Claim claim(const QByteArray& activationToken = {});

    // The token the launcher gave this start for raising a window (Wayland's, else the X11
    // startup notification's), or empty. Read it before the application object is made: Qt's X11
    // platform takes DESKTOP_STARTUP_ID out of the environment.
    static QByteArray launcherActivationToken();

    // "~/.local/share/tidewatch/tidewatch.lock"
    static QString lockPath();
    // "$XDG_RUNTIME_DIR/tidewatch-<copyId>", or in the data folder without a runtime folder
    static QString socketPath();
    // A short hash of the lock's canonical path: the same data folder, however it is reached,
    // gives the same one.
    static QString copyId();

    // Without a handler, a later start is answered that the window did not come to the front.
    void setFrontHandler(FrontHandler handler) { frontHandler_ = std::move(handler); }

private:
    SingleCopy() = default;
    void serve();
    // True once the request is answered or refused; false while its line is still coming.
    bool answer(QLocalSocket* socket);

    QLocalServer server_;
    QByteArray id_;  // copyId() when the copy began to serve
    FrontHandler frontHandler_;
};

}  // namespace tw
