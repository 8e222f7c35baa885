// What strace and /proc tell of a program a test started: the files it opened and the libraries
// it mapped.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

namespace tw::test {

// The file of every open and openat in the trace (a call another thread interrupted counts too,
// from its first half).
inline QStringList openedFiles(const QByteArray& trace) {
    static const QRegularExpression call(
        QStringLiteral("\\bopen(?:at)?\\((?:[A-Z_0-9]+, )?\"((?:[^\"\\\\]|\\\\.)*)\""));
    QStringList opened;
    for (const QByteArray& line : trace.split('\n')) {
        const QRegularExpressionMatch match = call.match(QString::fromUtf8(line));
        if (match.hasMatch()) opened << match.captured(1);
    }
    return opened;
}

// The files mapped into the process: the libraries it loaded, by the path they were loaded from.
inline QString mapsOf(qint64 pid) {
    QFile maps(QStringLiteral("/proc/%1/maps").arg(pid));
    return maps.open(QIODevice::ReadOnly) ? QString::fromUtf8(maps.readAll()) : QString();
}

}  // namespace tw::test
