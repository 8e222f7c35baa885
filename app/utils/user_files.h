// The user's own folders: named after the application, never after the program as it was started
// (a link or a copy under another name would otherwise open folders of its own), and readable by
// the user alone: folders 0700, files 0600, whatever the umask.
#pragma once

#include <QFile>
#include <QString>

namespace tw::user_files {

inline constexpr QFile::Permissions kFilePermissions = QFile::ReadOwner | QFile::WriteOwner;
inline constexpr QFile::Permissions kFolderPermissions = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;

// "~/.local/share/tidewatch": the database, the PDFs and the import journal.
QString dataFolder();
// "~/.cache/tidewatch": copies that can be made again.
QString cacheFolder();

// Makes the folder and its missing parents, each 0700. Folders that exist keep their mode: this
// also makes folders the user shares, such as Downloads. False when it cannot.
bool makeFolder(const QString& folder);

// Narrows the folder and everything under it, for what an earlier version created or a wider
// umask left: folders 0700, files 0600. Links are neither followed nor changed.
void narrow(const QString& folder);

}  // namespace tw::user_files
