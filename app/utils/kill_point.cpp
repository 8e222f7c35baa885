#include "utils/kill_point.h"

#include <QByteArray>
#include <QString>

#include <csignal>

namespace tw::kill_point {

namespace {

struct Target {
    QString name;
    int pass = 1;
    int seen = 0;
};

Target& target() {
    static Target chosen = [] {
        Target read;
        const QString text = QString::fromLocal8Bit(qgetenv("TIDEWATCH_KILL_AT"));
        const qsizetype colon = text.indexOf(u':');
        read.name = colon < 0 ? text : text.left(colon);
        if (colon >= 0) read.pass = text.mid(colon + 1).toInt();
        return read;
    }();
    return chosen;
}

}  // namespace

void reach(QStringView name) {
    Target& chosen = target();
    if (chosen.name.isEmpty() || name != chosen.name) return;
    if (++chosen.seen == chosen.pass) std::raise(SIGKILL);
}

}  // namespace tw::kill_point
