#include "private_files.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace standin {

namespace {
constexpr QFile::Permissions kOwnerOnlyFolder = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
}  // namespace

bool makePrivateFolder(const QString& folder, QString* error) {
    const QFileInfo info(folder);
    if (info.isDir()) return true;
    const QString path = info.absoluteFilePath();
    const QString parent = info.absolutePath();
    if (parent != path && !makePrivateFolder(parent, error)) return false;
    if (!QDir().mkdir(path, kOwnerOnlyFolder) && !QFileInfo(path).isDir()) {
        *error = QStringLiteral("cannot make the folder %1").arg(path);
        return false;
    }
    return true;
}

bool makePrivateFolderFor(const QString& file, QString* error) {
    return makePrivateFolder(QFileInfo(file).absolutePath(), error);
}

bool writePrivateFile(const QString& path, const QByteArray& content, QString* error) {
    QSaveFile file(path);
    // The file written aside takes the old file's mode: set it before the content goes in.
    if (!file.open(QIODevice::WriteOnly) || !file.setPermissions(kOwnerOnlyFile) ||
        file.write(content) != content.size() || !file.commit()) {
        *error = QStringLiteral("cannot write %1: %2").arg(path, file.errorString());
        return false;
    }
    return true;
}

bool openPrivateFile(QFile* file, QString* error) {
    // The mode given to open applies to a new file only; an old one is narrowed too.
    if (!file->open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text, kOwnerOnlyFile) ||
        !file->setPermissions(kOwnerOnlyFile)) {
        *error = file->errorString();
        file->close();
        return false;
    }
    return true;
}

}  // namespace standin
