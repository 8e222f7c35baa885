#include "style/assets.h"

#include "utils/document_files.h"
#include "utils/user_files.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

namespace tw::style {

namespace {
QString& root() {
    static QString folder;
    return folder;
}
}  // namespace

void setAssetsRoot(const QString& folder) { root() = folder; }

QString assetPath(const QString& relative) { return root() + QLatin1Char('/') + relative; }

QPixmap assetImage(const QString& relative) { return QPixmap(assetPath(relative)); }

namespace {

// What a kept copy was made from: a copy of another file, of another version of it or for another
// size is stale.
QByteArray keptKey(const QFileInfo& asset, QSize size) {
    return QStringLiteral("%1 %2 %3 %4x%5")
        .arg(asset.absoluteFilePath())
        .arg(asset.size())
        .arg(asset.lastModified().toMSecsSinceEpoch())
        .arg(size.width())
        .arg(size.height())
        .toUtf8();
}

QString keptPath(const QString& relative) {
    return user_files::cacheFolder() + QStringLiteral("/images/") +
           QString(relative).replace(QLatin1Char('/'), QLatin1Char('_')) + QStringLiteral(".argb");
}

// The kept copy's pixels, when it was made from this very asset for this size.
QImage readKept(const QString& path, const QByteArray& key, QSize size) {
    QFile kept(path);
    if (!kept.open(QIODevice::ReadOnly) || kept.readLine() != key + '\n') return {};
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    const qint64 bytes = image.sizeInBytes();
    if (image.isNull() || kept.size() - kept.pos() != bytes ||
        kept.read(reinterpret_cast<char*>(image.bits()), bytes) != bytes)
        return {};
    return image;
}

}  // namespace

QPixmap coveringAssetImage(const QString& relative, QSize size) {
    const QFileInfo asset(assetPath(relative));
    const QByteArray key = keptKey(asset, size);
    const QString path = keptPath(relative);
    if (QImage kept = readKept(path, key, size); !kept.isNull()) return QPixmap::fromImage(std::move(kept));
    const QPixmap source(asset.filePath());
    if (source.isNull()) return {};
    const QImage image = source.scaled(size, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation)
                             .copy(QRect(QPoint(), size))
                             .toImage()
                             .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // Without a cache folder the next start decodes again; nothing else depends on the copy.
    document_files::writeAtomically(
        path, key + '\n' + QByteArray(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes()));
    return QPixmap::fromImage(image);
}

}  // namespace tw::style
