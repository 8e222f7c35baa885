#include "utils/console.h"

#include <cstdio>
#include <mutex>

namespace tw::console {

void printLine(const QString& line) {
    // One write per line, under a lock: lines printed by worker threads at the same time never
    // mix, and none loses its line break to another.
    static std::mutex lock;
    const QByteArray bytes = line.toUtf8() + '\n';
    const std::lock_guard<std::mutex> guard(lock);
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    std::fflush(stdout);
}

}  // namespace tw::console
