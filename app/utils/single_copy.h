// One copy of the program per user. Two copies over one data folder undo each other's work: the
// database's first opening repairs what the journal names, and a running import's journal names
// what it is still writing. The copy that holds the lock in the data folder is the only one that
// opens anything; a later start asks it, through a local socket in the user's runtime folder, to
// bring its window to the front, and ends.
#pragma once

#include <QLocalServer>
#include <QLockFile>
#include <QObject>

#include <memory>

class QLocalSocket;

namespace tw {

class SingleCopy : public QObject {
    Q_OBJECT

public:
    // What a start learnt: the lock, to hold for the life of the process, or the code to end with.
    struct Claim {
        std::unique_ptr<SingleCopy> held;
        int exitCode = 0;
    };

    // Called before anything opens the database. A lock left by a copy that is gone is taken over.
    // When a running copy holds it, that copy is asked to bring its window to the front and the
    // code is 0; when it cannot be asked, or the lock cannot be taken at all, the console says why
    // and the code is 1.
    static Claim claim();

    // "~/.local/share/tidewatch/tidewatch.lock"
    static QString lockPath();
    // "$XDG_RUNTIME_DIR/tidewatch"
    static QString socketPath();

Q_SIGNALS:
    // A later start asked for the window.
    void frontAsked();

private:
    SingleCopy();
    void serve();
    void answer(QLocalSocket* socket);

    // Declared first, so that it goes last: the socket is closed before the lock is let go.
    QLockFile lock_;
    QLocalServer server_;
};

}  // namespace tw
