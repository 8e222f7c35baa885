#include "utils/document_files.h"

#include "utils/user_files.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QSet>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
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

// Fills the unnamed file fd and gives it the name path, over any file of that name in one step.
QString fillAndName(int fd, const QString& path, const QByteArray& bytes) {
    // The umask could leave the file narrower than the other writers make it.
    if (::fchmod(fd, S_IRUSR | S_IWUSR) != 0) return systemError(path);
    for (qsizetype done = 0; done < bytes.size();) {
        const ssize_t written = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return systemError(path);
        done += written;
    }
    const QByteArray unnamed = "/proc/self/fd/" + QByteArray::number(fd);
    const QByteArray target = QFile::encodeName(path);
    if (::linkat(AT_FDCWD, unnamed.constData(), AT_FDCWD, target.constData(), AT_SYMLINK_FOLLOW) == 0) return {};
    if (errno != EEXIST) return systemError(path);
    // A file of that name stays whole until the new one is renamed over it.
    for (int attempt = 0; attempt < 8; ++attempt) {
        const QByteArray aside = target + ".new" + QByteArray::number(QRandomGenerator::global()->generate(), 16);
        if (::linkat(AT_FDCWD, unnamed.constData(), AT_FDCWD, aside.constData(), AT_SYMLINK_FOLLOW) != 0) {
            if (errno == EEXIST) continue;
            return systemError(path);
        }
        if (::rename(aside.constData(), target.constData()) == 0) return {};
        const QString error = systemError(path);
        ::unlink(aside.constData());
        return error;
    }
    return QStringLiteral("No free name beside ") + path;
}

// Opens path as flags says, runs sync on it and closes it; gives the error's text.
QString syncOne(const QString& path, int flags, int (*sync)(int)) {
    const int fd = ::open(QFile::encodeName(path).constData(), flags | O_CLOEXEC);
    if (fd < 0) return systemError(path);
    const QString error = sync(fd) == 0 ? QString() : systemError(path);
    ::close(fd);
    return error;
}

QString write(const QString& path, const QByteArray& bytes, bool privateFolder) {
    const QString folder = QFileInfo(path).absolutePath();
    if (!user_files::makeFolder(folder)) return QStringLiteral("Cannot create the folder of ") + path;
    if (privateFolder && !QFile::setPermissions(folder, user_files::kFolderPermissions))
        return QStringLiteral("Cannot make the folder private: ") + folder;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return file.errorString();
    // The file written aside would take the old file's mode, or the umask's: narrowed before any
    // content goes in, and renamed with it.
    if (!file.setPermissions(user_files::kFilePermissions)) {
        const QString error = file.errorString();
        file.cancelWriting();
        return error;
    }
    if (file.write(bytes) != bytes.size()) {
        const QString error = file.errorString();
        file.cancelWriting();
        return error;
    }
    if (!file.commit()) return file.errorString();
    return {};
}

}  // namespace

QString writeAtomically(const QString& path, const QByteArray& bytes) { return write(path, bytes, false); }

QString writePrivately(const QString& path, const QByteArray& bytes) { return write(path, bytes, true); }

bool looksLikePdf(const QByteArray& bytes) { return startsAndEndsAsPdf(bytes, bytes.right(kTail)); }

bool holdsWholePdf(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    const QByteArray head = file.read(5);
    if (!file.seek(std::max<qint64>(0, file.size() - kTail))) return false;
    return startsAndEndsAsPdf(head, file.read(kTail));
}

QString writeWithoutSync(const QString& path, const QByteArray& bytes) {
    const QString folder = QFileInfo(path).absolutePath();
    if (!user_files::makeFolder(folder)) return QStringLiteral("Cannot create the folder of ") + path;
    // Unnamed until whole, so a killed program leaves nothing half written behind.
    const int fd = ::open(QFile::encodeName(folder).constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, S_IRUSR | S_IWUSR);
    // A file system without unnamed files: the file is written the synced way.
    if (fd < 0) return writeAtomically(path, bytes);
    const QString error = fillAndName(fd, path, bytes);
    // The disk starts on the file now, while the pass goes on: left to the kernel, a whole pass
    // would wait in memory for the one sync at its end. Only a hint; that sync reports failures.
    if (error.isEmpty()) ::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
    ::close(fd);
    return error;
}

QString syncFiles(const QStringList& paths) {
    QString firstError;
    QSet<QString> folders;
    for (const QString& path : paths) {
        const QString error = syncOne(path, O_RDONLY, ::fdatasync);
        if (firstError.isEmpty()) firstError = error;
        folders.insert(QFileInfo(path).absolutePath());
    }
    // A new name is durable only once its folder is.
    for (const QString& folder : folders) {
        const QString error = syncOne(folder, O_RDONLY | O_DIRECTORY, ::fsync);
        if (firstError.isEmpty()) firstError = error;
    }
    return firstError;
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
