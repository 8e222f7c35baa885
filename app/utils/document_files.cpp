#include "utils/document_files.h"

#include "utils/fault_point.h"
#include "utils/user_files.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace tw::document_files {

QString folder() { return user_files::dataFolder(); }

QString pdfPath(qint64 docIdDownload) {
    return folder() + u'/' + QString::number(docIdDownload) + QStringLiteral(".pdf");
}

namespace {

// A reader looks for the end-of-file marker near the end; a body cut short or made up has none.
constexpr qsizetype kTail = 1024;

bool startsAndEndsAsPdf(const QByteArray& head, const QByteArray& tail) {
    return head.startsWith("%PDF-") && tail.contains("%%EOF");
}

QString systemError(const QString& what) {
    return what + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(errno));
}

// Whether a sync that gave result succeeded; a test may have the step fail as a disk that cannot
// write its data back does (EIO).
bool synced(QStringView step, int result) {
    if (fault_point::fails(step)) {
        errno = EIO;
        return false;
    }
    return result == 0;
}

// A name beside target that no file takes; the repair at start-up removes what a stopped
// program leaves under such names.
QByteArray asideName(const QByteArray& target) {
    return target + ".new" + QByteArray::number(QRandomGenerator::global()->generate64(), 16);
}

// Fills the file fd, narrowed to the user's alone first: the umask could leave it wider than the
// other writers make it.
QString fill(int fd, const QString& path, const QByteArray& bytes) {
    if (::fchmod(fd, S_IRUSR | S_IWUSR) != 0) return systemError(path);
    for (qsizetype done = 0; done < bytes.size();) {
        const ssize_t written = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return systemError(path);
        done += written;
    }
    return {};
}

// Gives the unnamed file fd the name target, over any file of that name in one step. False when
// it cannot be named through /proc (not mounted, say): nothing is left behind then.
bool nameUnnamed(int fd, const QByteArray& target) {
    const QByteArray unnamed = "/proc/self/fd/" + QByteArray::number(fd);
    if (::linkat(AT_FDCWD, unnamed.constData(), AT_FDCWD, target.constData(), AT_SYMLINK_FOLLOW) == 0) return true;
    if (errno != EEXIST) return false;
    // A file of that name stays whole until the new one is renamed over it.
    for (int attempt = 0; attempt < 8; ++attempt) {
        const QByteArray aside = asideName(target);
        if (::linkat(AT_FDCWD, unnamed.constData(), AT_FDCWD, aside.constData(), AT_SYMLINK_FOLLOW) != 0) {
            if (errno == EEXIST) continue;
            return false;
        }
        if (::rename(aside.constData(), target.constData()) == 0) return true;
        ::unlink(aside.constData());
        return false;
    }
    return false;
}

QString makeParent(const QString& path, bool privateFolder) {
    const QString parent = QFileInfo(path).absolutePath();
    if (!user_files::makeFolder(parent)) return QStringLiteral("Cannot create the folder of ") + path;
    if (privateFolder && !QFile::setPermissions(parent, user_files::kFolderPermissions))
        return QStringLiteral("Cannot make the folder private: ") + parent;
    return {};
}

QString write(const QString& path, const QByteArray& bytes, bool privateFolder) {
    if (QString error = makeParent(path, privateFolder); !error.isEmpty()) return error;
    const QByteArray target = QFile::encodeName(path);
    QByteArray aside;
    int fd = -1;
    for (int attempt = 0; attempt < 8 && fd < 0; ++attempt) {
        aside = asideName(target);
        fd = ::open(aside.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
        if (fd < 0 && errno != EEXIST) return systemError(path);
    }
    if (fd < 0) return QStringLiteral("No free name beside ") + path;
    // The content must be on disk before its name replaces the old file's: a failed sync is a
    // failed write, whatever write() said.
    QString error = fill(fd, path, bytes);
    if (error.isEmpty() && !synced(u"file-sync", ::fsync(fd))) error = systemError(path);
    if (::close(fd) != 0 && error.isEmpty()) error = systemError(path);
    if (error.isEmpty() && ::rename(aside.constData(), target.constData()) != 0) error = systemError(path);
    if (!error.isEmpty()) {
        ::unlink(aside.constData());
        return error;
    }
    return syncFolder(QFileInfo(path).absolutePath());
}

}  // namespace

QString writeAtomically(const QString& path, const QByteArray& bytes) { return write(path, bytes, false); }

QString writePrivately(const QString& path, const QByteArray& bytes) { return write(path, bytes, true); }

bool looksLikePdf(const QByteArray& bytes) { return startsAndEndsAsPdf(bytes, bytes.right(kTail)); }

PdfCheck checkPdf(const QString& path) {
    // Without waiting on a FIFO or a device at its place.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return errno == ENOENT ? PdfCheck::NotWhole : PdfCheck::Unchecked;
    struct stat status {};
    QByteArray head(5, Qt::Uninitialized);
    QByteArray tail(kTail, Qt::Uninitialized);
    ssize_t headRead = -1;
    ssize_t tailRead = -1;
    if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode)) {
        headRead = ::pread(fd, head.data(), size_t(head.size()), 0);
        tailRead = ::pread(fd, tail.data(), size_t(tail.size()), std::max<off_t>(0, status.st_size - kTail));
    }
    ::close(fd);
    if (headRead < 0 || tailRead < 0) return PdfCheck::Unchecked;
    head.truncate(headRead);
    tail.truncate(tailRead);
    return startsAndEndsAsPdf(head, tail) ? PdfCheck::Whole : PdfCheck::NotWhole;
}

bool holdsWholePdf(const QString& path) { return checkPdf(path) == PdfCheck::Whole; }

bool FileIdentity::operator==(const FileIdentity& other) const {
    return inode == other.inode && size == other.size && (!birth || !other.birth || *birth == *other.birth);
}

FoundFile identityOf(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    struct statx status {};
    if (::statx(AT_FDCWD, name.constData(), 0, STATX_INO | STATX_SIZE | STATX_BTIME, &status) == 0) {
        FileIdentity identity{quint64(::makedev(status.stx_dev_major, status.stx_dev_minor)), quint64(status.stx_ino),
                              qint64(status.stx_size), std::nullopt};
        if (status.stx_mask & STATX_BTIME)
            identity.birth = qint64(status.stx_btime.tv_sec) * 1000000000 + qint64(status.stx_btime.tv_nsec);
        return {true, identity};
    }
    // A sandbox may refuse statx itself (EPERM, or ENOSYS where it does not know it): fstatat tells
    // all but the birth time.
    if (errno == EPERM || errno == ENOSYS) {
        struct stat info {};
        if (::fstatat(AT_FDCWD, name.constData(), &info, 0) == 0)
            return {true, FileIdentity{quint64(info.st_dev), quint64(info.st_ino), qint64(info.st_size), std::nullopt}};
    }
    return {errno == ENOENT, std::nullopt};
}

QString writeWithoutSync(const QString& path, const QByteArray& bytes) {
    if (QString error = makeParent(path, false); !error.isEmpty()) return error;
    // Unnamed until whole, so a killed program leaves nothing half written behind.
    const QString parent = QFileInfo(path).absolutePath();
    const int fd = ::open(QFile::encodeName(parent).constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, S_IRUSR | S_IWUSR);
    // A file system without unnamed files: the file is written the synced way.
    if (fd < 0) return writeAtomically(path, bytes);
    const QString error = fill(fd, path, bytes);
    if (!error.isEmpty()) {
        ::close(fd);
        return error;
    }
    if (!nameUnnamed(fd, QFile::encodeName(path))) {
        ::close(fd);
        return writeAtomically(path, bytes);
    }
    // The disk starts on the file now, while the pass goes on: left to the kernel, a whole pass
    // would wait in memory for the one sync at its end. Only a hint; that sync reports failures.
    ::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
    ::close(fd);
    return {};
}

QString syncFolder(const QString& folder) {
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return systemError(folder);
    const QString error = synced(u"folder-sync", ::fsync(fd)) ? QString() : systemError(folder);
    ::close(fd);
    return error;
}

QString renameDurably(const QString& from, const QString& to) {
    if (::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0) return systemError(to);
    return syncFolder(QFileInfo(to).absolutePath());
}

QString removeDurably(const QString& path) {
    if (::unlink(QFile::encodeName(path).constData()) != 0) return errno == ENOENT ? QString() : systemError(path);
    return syncFolder(QFileInfo(path).absolutePath());
}

HeldFolder::HeldFolder(const QString& path) : path_(path) {
    if (!user_files::makeFolder(path)) {
        openError_ = QStringLiteral("Cannot create the folder ") + path;
        return;
    }
    fd_ = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd_ < 0) openError_ = systemError(path);
}

HeldFolder::~HeldFolder() {
    if (fd_ >= 0) ::close(fd_);
}

QString HeldFolder::syncEverything() const {
    if (fd_ < 0) return openError_;
    // syncfs, not fsync of each file: it reports a failed write-back of any file of the file
    // system since this descriptor was opened, and new names in the folder come with it.
    return synced(u"syncfs", ::syncfs(fd_)) ? QString() : systemError(path_);
}

QString cleanPdfName(const QString& docFile) {
    QString name = docFile.trimmed();
    const qsizetype cut = std::max(name.lastIndexOf(u'/'), name.lastIndexOf(u'\\'));
    if (cut >= 0) name = name.mid(cut + 1);
    QString kept;
    for (const QChar c : name)
        if (!c.isNull() && c.category() != QChar::Other_Control && c.category() != QChar::Other_Format) kept.append(c);
    while (kept.startsWith(u'.')) kept.remove(0, 1);
    kept = kept.trimmed();
    if (kept.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive)) kept.chop(4);
    if (kept.trimmed().isEmpty()) kept = QStringLiteral("documento");
    return kept + QStringLiteral(".pdf");
}

QString freePath(const QString& folder, const QString& name) {
    const QDir dir(folder);
    QString candidate = dir.filePath(name);
    const QString stem = name.endsWith(QStringLiteral(".pdf")) ? name.chopped(4) : name;
    for (int n = 2; QFileInfo::exists(candidate); ++n)
        candidate = dir.filePath(QStringLiteral("%1 (%2).pdf").arg(stem).arg(n));
    return candidate;
}

}  // namespace tw::document_files
