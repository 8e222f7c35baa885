// The stand-in's files hold registration tokens and one-time codes: only their owner may read
// them, whatever the umask.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

namespace standin {

inline constexpr QFile::Permissions kOwnerOnlyFile = QFile::ReadOwner | QFile::WriteOwner;

// Makes the folder and its missing parents, each 0700. A folder that exists is left as it is.
bool makePrivateFolder(const QString& folder, QString* error);
// The folder a file of the stand-in is written in, made as above.
bool makePrivateFolderFor(const QString& file, QString* error);

// Replaces the file's content at once (written aside, then renamed), mode 0600.
bool writePrivateFile(const QString& path, const QByteArray& content, QString* error);

// Opens the file for writing, emptied, mode 0600.
bool openPrivateFile(QFile* file, QString* error);

}  // namespace standin
