// What under a folder another user could read: every folder must be 0700 and every file 0600.
#pragma once

#include <QDirIterator>
#include <QFile>
#include <QStringList>

#include <sys/stat.h>

namespace tw::test {

// "path mode" (octal) of each entry under the folder, the folder included, whose mode differs;
// links are reported too, since nothing of the program's makes one. Empty when all is private.
inline QStringList notOwnerOnly(const QString& folder) {
    QStringList wrong;
    const auto check = [&wrong](const QString& path) {
        struct stat info {};
        if (lstat(QFile::encodeName(path).constData(), &info) != 0) {
            wrong << path + QStringLiteral(" unreadable");
            return;
        }
        const mode_t wanted = S_ISDIR(info.st_mode) ? 0700 : 0600;
        if (S_ISLNK(info.st_mode) || (info.st_mode & 07777) != wanted)
            wrong << QStringLiteral("%1 %2").arg(path).arg(info.st_mode & 0177777, 0, 8);
    };
    check(folder);
    QDirIterator entries(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                         QDirIterator::Subdirectories);
    while (entries.hasNext()) check(entries.next());
    return wrong;
}

}  // namespace tw::test
