#include "utils/user_files.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QStandardPaths>

namespace tw::user_files {

namespace {

// Named with the application's fixed name: Qt's application name comes from argv[0] unless the
// program sets it, and this code also runs inside test programs of other names.
QString applicationFolderIn(QStandardPaths::StandardLocation base) {
    return QStandardPaths::writableLocation(base) + QStringLiteral("/tidewatch");
}

void setMode(const QFileInfo& entry) {
    if (entry.isSymLink()) return;
    const QFile::Permissions wanted = entry.isDir() ? kFolderPermissions : kFilePermissions;
    // Compared first: a folder narrowed before is only read, not written again.
    if ((entry.permissions() & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser)) != wanted)
        QFile::setPermissions(entry.absoluteFilePath(), wanted);
}

}  // namespace

QString dataFolder() { return applicationFolderIn(QStandardPaths::GenericDataLocation); }

QString cacheFolder() { return applicationFolderIn(QStandardPaths::GenericCacheLocation); }

bool makeFolder(const QString& folder) {
    const QFileInfo info(folder);
    if (info.isDir()) return true;
    const QString path = info.absoluteFilePath();
    const QString parent = info.absolutePath();
    if (parent != path && !makeFolder(parent)) return false;
    // Made with its mode: never a moment in which another user could open it.
    return QDir().mkdir(path, kFolderPermissions) || QFileInfo(path).isDir();
}

void narrow(const QString& folder) {
    const QFileInfo top(folder);
    if (!top.isDir() || top.isSymLink()) return;
    setMode(top);
    QDirIterator entries(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                         QDirIterator::Subdirectories);
    while (entries.hasNext()) setMode(entries.nextFileInfo());
}

}  // namespace tw::user_files
