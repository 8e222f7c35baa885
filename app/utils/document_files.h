// Where a document's PDF lives and how files of documents are written: one file per document,
// named by its download id, in the application-data folder; copies for the user in Downloads.
#pragma once

#include <QByteArray>
#include <QString>

namespace tw::document_files {

// The folder of the stored PDF files (the application-data folder).
QString folder();
// "<folder>/<id>.pdf"; the name is made of the integer id alone.
QString pdfPath(qint64 docIdDownload);

// True when the bytes start and end as a whole PDF file does.
bool looksLikePdf(const QByteArray& bytes);
// The same for the file at path: false when it is missing, empty or cut short.
bool holdsWholePdf(const QString& path);

// Writes the whole file or nothing: into a temporary file beside it, then renamed over it. The
// file is the user's alone (0600) and missing folders are made 0700; a folder that exists keeps
// its mode. Gives the error's text, empty on success.
QString writeAtomically(const QString& path, const QByteArray& bytes);
// The same, and the folder made 0700 even when it exists.
QString writePrivately(const QString& path, const QByteArray& bytes);
// Whole or nothing as writeAtomically, but not yet durable: a killed program leaves the old file
// or the new one, whole, while a power cut may leave either cut short until syncFiles has made it
// durable. One sync for thousands of files costs far less than a sync for each.
QString writeWithoutSync(const QString& path, const QByteArray& bytes);
// Makes the files, and their names in their folders, durable. Tries every file; gives the first
// error's text, empty on success.
QString syncFiles(const QStringList& paths);

// A name from backend data made safe as one file name: the last path component, without control
// characters or leading dots, never empty, "." or "..", always ending in ".pdf".
QString cleanPdfName(const QString& docFile);

// The path in folder for name that no file takes yet: name, else "stem (2).pdf", "stem (3).pdf"...
QString freePath(const QString& folder, const QString& name);

}  // namespace tw::document_files
