#include "utils/console.h"

#include <cstdio>
#include <mutex>

namespace tw::console {

namespace {

// Lines carry text from the backend, from files and from web pages: a control character in it
// could move the terminal's cursor, change its title or colours, or start a line that looks like
// one of ours; a bidirectional control or mark could show the line's text in another order than it
// holds, and a line or paragraph separator break it where a terminal or a log reader does. Each
// control character (all lie below U+00A0) is shown as \xNN, each of the others as \uNNNN. A
// backslash is shown as \u005C, so that every backslash of a line starts one of these escapes and
// text that spells one (a typed "\u202E") cannot pass for it, not even to a search for it.
bool reordersOrBreaks(char16_t c) {
    return (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069) || c == 0x200E || c == 0x200F || c == 0x061C ||
           c == 0x2028 || c == 0x2029;
}

QString escaped(const QString& line) {
    QString shown;
    shown.reserve(line.size());
    for (const QChar c : line) {
        if (c.category() == QChar::Other_Control)
            shown += QStringLiteral("\\x") + QString::number(c.unicode(), 16).toUpper().rightJustified(2, u'0');
        else if (reordersOrBreaks(c.unicode()) || c == u'\\')
            shown += QStringLiteral("\\u") + QString::number(c.unicode(), 16).toUpper().rightJustified(4, u'0');
        else shown += c;
    }
    return shown;
}

}  // namespace

void printLine(const QString& line) {
    // One write per line, under a lock: lines printed by worker threads at the same time never
    // mix, and none loses its line break to another.
    static std::mutex lock;
    const QByteArray bytes = escaped(line).toUtf8() + '\n';
    const std::lock_guard<std::mutex> guard(lock);
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    std::fflush(stdout);
}

}  // namespace tw::console
