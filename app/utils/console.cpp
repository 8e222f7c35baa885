#include "utils/console.h"

#include <cstdio>
#include <mutex>

namespace tw::console {

namespace {

// Lines carry text from the backend and from files: a control character in it could move the
// terminal's cursor, change its title or colours, or start a line that looks like one of ours.
// Each is shown as \xNN instead; all control characters lie below U+00A0.
QString escapeControls(const QString& line) {
    QString shown;
    shown.reserve(line.size());
    for (const QChar c : line) {
        if (c.category() == QChar::Other_Control)
            shown += QStringLiteral("\\x") + QString::number(c.unicode(), 16).toUpper().rightJustified(2, u'0');
        else shown += c;
    }
    return shown;
}

}  // namespace

void printLine(const QString& line) {
    // One write per line, under a lock: lines printed by worker threads at the same time never
    // mix, and none loses its line break to another.
    static std::mutex lock;
    const QByteArray bytes = escapeControls(line).toUtf8() + '\n';
    const std::lock_guard<std::mutex> guard(lock);
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    std::fflush(stdout);
}

}  // namespace tw::console
