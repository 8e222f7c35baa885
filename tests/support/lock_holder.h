// The children of the one-copy tests: processes that say "held" once they hold the lock and then
// run until their standard input ends, as a closed window ends the program.
#pragma once

#include "utils/single_copy.h"

#include <QCoreApplication>
#include <QLockFile>
#include <QSocketNotifier>

#include <unistd.h>

#include <cstdio>

namespace tw::test {

inline constexpr char kHeldLine[] = "held";

// Says a line on standard output at once, for the parent that reads it.
inline void say(const QByteArray& line) {
    std::printf("%s\n", line.constData());
    std::fflush(stdout);
}

// Says "held", then runs the application until standard input ends.
inline int runUntilInputEnds(QCoreApplication& app) {
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        char bytes[64];
        if (::read(STDIN_FILENO, bytes, sizeof bytes) <= 0) app.quit();
    });
    say(kHeldLine);
    return app.exec();
}

// A live process that holds the lock but never answers for it, as a copy that is still starting,
// or one of another version; 2 when the lock could not be taken.
inline int holdTheLockUntilInputEnds(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QLockFile lock(SingleCopy::lockPath());
    lock.setStaleLockTime(0);
    if (!lock.tryLock()) return 2;
    return runUntilInputEnds(app);
}

}  // namespace tw::test
