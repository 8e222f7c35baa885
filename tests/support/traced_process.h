// What strace and /proc tell of a program a test started: the files it opened and the libraries
// it mapped.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QProcessEnvironment>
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

// The environment of a child that runs under strace or without /proc: in a sanitizer build its leak
// check, which needs both, would end it with an error of its own.
inline QProcessEnvironment withoutLeakCheck(QProcessEnvironment environment) {
#ifdef __SANITIZE_ADDRESS__
    const QString options = environment.value(QStringLiteral("ASAN_OPTIONS"));
    environment.insert(QStringLiteral("ASAN_OPTIONS"), options + (options.isEmpty() ? QString() : QStringLiteral(":")) +
                                                           QStringLiteral("detect_leaks=0"));
#endif
    return environment;
}

}  // namespace tw::test
