// Where a document's PDF lives and how files of documents are written: one file per document,
// named by its download id, in the application-data folder; copies for the user in Downloads.
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace tw::document_files {

// The folder of the stored PDF files (the application-data folder).
QString folder();
// "<folder>/<id>.pdf"; the name is made of the integer id alone.
QString pdfPath(qint64 docIdDownload);

// True when the bytes start and end as a whole PDF file does.
bool looksLikePdf(const QByteArray& bytes);
// What a look at the file at path found: a whole PDF; none (missing, empty or cut short); or
// nothing known, when it is there but cannot be opened or read (permissions, an I/O error, no
// plain file).
enum class PdfCheck { Whole, NotWhole, Unchecked };
PdfCheck checkPdf(const QString& path);
// Whether the file at path is known to be a whole PDF.
bool holdsWholePdf(const QString& path);

// Tells one file from another without a clock: a file written by any of the writers below takes
// its name as a file of its own, never as the one it replaces, so the identity changes with it.
// The device number is kept but never compared: it changes for the same file on btrfs subvolumes,
// NFS and FUSE mounts. The birth time tells a new file from an older one whose inode number it
// reused.
struct FileIdentity {
    quint64 device = 0;
    quint64 inode = 0;
    qint64 size = 0;
    // Nanoseconds since the epoch; nothing where the file system does not keep it, or where the
    // identity was recorded by a release that did not read it.
    std::optional<qint64> birth;
    // The same file: inode and size, and the birth time when both sides know it.
    bool operator==(const FileIdentity& other) const;
};
// What is known of the file at a path.
struct FoundFile {
    // False when it cannot be told whether a file is there, or which: the look-up failed for
    // another reason than the file's absence.
    bool known = true;
    // Nothing when there is none, or when it is not known.
    std::optional<FileIdentity> identity;
};
FoundFile identityOf(const QString& path);

// Writes the whole file or nothing, and durably: written beside its place, synced, renamed over
// it, and its folder synced; every sync's result is checked. The file is the user's alone (0600)
// and missing folders are made 0700; a folder that exists keeps its mode. Gives the error's text,
// empty on success.
QString writeAtomically(const QString& path, const QByteArray& bytes);
// The same, and the folder made 0700 even when it exists.
QString writePrivately(const QString& path, const QByteArray& bytes);
// Whole or nothing as writeAtomically, but not yet durable: a killed program leaves the old file
// or the new one, whole, while a power cut may leave either cut short until a HeldFolder that was
// opened before the write has synced it. One sync for thousands of files costs far less than a
// sync for each.
QString writeWithoutSync(const QString& path, const QByteArray& bytes);
// Makes the renames and removals in the folder durable. Gives the error's text.
QString syncFolder(const QString& folder);
// Renames from over to, then makes the new name durable. Gives the error's text; when only the
// sync failed, the rename has happened.
QString renameDurably(const QString& from, const QString& to);
// Removes the file, durably; a file that is not there is no error.
QString removeDurably(const QString& path);

// A folder held open from the start of a write sequence. The kernel reports a failed write-back
// once, to those who had the file open when it failed: a file opened again by its path later can
// sync "successfully" over lost data. Syncing through this descriptor reports every failure on
// the folder's file system since it was opened.
class HeldFolder {
public:
    // Made, 0700, when missing.
    explicit HeldFolder(const QString& path);
    ~HeldFolder();
    HeldFolder(const HeldFolder&) = delete;
    HeldFolder& operator=(const HeldFolder&) = delete;

    // Makes everything written on the folder's file system durable. Gives the error's text,
    // empty when every write since the folder was opened is on disk.
    QString syncEverything() const;

private:
    QString path_;
    int fd_ = -1;
    QString openError_;
};

// A name from backend data made safe as one file name: the last path component, without control
// characters or leading dots, never empty, "." or "..", always ending in ".pdf".
QString cleanPdfName(const QString& docFile);

// The path in folder for name that no file takes yet: name, else "stem (2).pdf", "stem (3).pdf"...
QString freePath(const QString& folder, const QString& name);

}  // namespace tw::document_files
