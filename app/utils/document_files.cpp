#include "utils/document_files.h"

#include "utils/user_files.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace tw::document_files {

QString folder() { return user_files::dataFolder(); }

QString pdfPath(qint64 docIdDownload) {
    return folder() + u'/' + QString::number(docIdDownload) + QStringLiteral(".pdf");
}

bool looksLikePdf(const QByteArray& bytes) {
    // A reader looks for the end-of-file marker near the end; a body cut short or made up has none.
    constexpr qsizetype kTail = 1024;
    return bytes.startsWith("%PDF-") && bytes.right(kTail).contains("%%EOF");
}

namespace {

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
