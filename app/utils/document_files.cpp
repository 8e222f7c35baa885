#include "utils/document_files.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace tw::document_files {

QString folder() {
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

QString pdfPath(qint64 docIdDownload) {
    return folder() + u'/' + QString::number(docIdDownload) + QStringLiteral(".pdf");
}

bool looksLikePdf(const QByteArray& bytes) {
    // A reader looks for the end-of-file marker near the end; a body cut short or made up has none.
    constexpr qsizetype kTail = 1024;
    return bytes.startsWith("%PDF-") && bytes.right(kTail).contains("%%EOF");
}

namespace {

QString write(const QString& path, const QByteArray& bytes, bool privately) {
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder)) return QStringLiteral("Cannot create the folder of ") + path;
    constexpr QFile::Permissions kOwner = QFile::ReadOwner | QFile::WriteOwner;
    if (privately && !QFile::setPermissions(folder, kOwner | QFile::ExeOwner))
        return QStringLiteral("Cannot make the folder private: ") + folder;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return file.errorString();
    if (file.write(bytes) != bytes.size() || (privately && !file.setPermissions(kOwner))) {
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
