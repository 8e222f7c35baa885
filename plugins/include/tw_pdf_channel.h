// The PDF rendering channel's bounds and the form of its page images, which both ends share.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QVariantMap>

#include <cstring>

namespace tw::channels::pdf {

// Past these a document is not shown: a viewer holds a place for every page, and a small hostile
// file can name tens of thousands of pages that share one content stream.
inline constexpr int kMaxPages = 2000;
// The pages' heights added up, each in widths of its own page: the column of all pages, drawn at
// any width, stays within this many widths (a 2,000-page document of pages twice as tall as wide).
// The component refuses a first page past it; the viewer adds the others up as their sizes come.
inline constexpr double kMaxPageWidths = 4000;
// Page sizes are read this many at a time: reading one costs about a fifth of a millisecond, so
// a long document's sizes would hold its first page back, and a batch keeps a page's drawing
// from waiting behind all of them.
inline constexpr int kSizesAtOnce = 200;
// One page image's bounds, in pixels.
inline constexpr int kMaxWidth = 8000;
inline constexpr int kMaxHeight = 16000;
inline constexpr qint64 kMaxPixels = 100'000'000;  // 400 MB at 4 bytes a pixel: an A4 page at the widest still fits

// The pixels go as they are: a QImage inside a variant would be compressed to PNG and back, which
// costs more than drawing the page.
inline QVariantMap imageMessage(const QImage& drawn) {
    const QImage image = drawn.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    return {
        {QStringLiteral("width"), image.width()},
        {QStringLiteral("height"), image.height()},
        {QStringLiteral("bytesPerLine"), qlonglong(image.bytesPerLine())},
        {QStringLiteral("pixels"), QByteArray(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes())}};
}

// The image of a message; a null image when the message does not hold a whole one.
inline QImage imageFromMessage(const QVariant& message) {
    const QVariantMap fields = message.toMap();
    const int width = fields.value(QStringLiteral("width")).toInt();
    const int height = fields.value(QStringLiteral("height")).toInt();
    const qlonglong bytesPerLine = fields.value(QStringLiteral("bytesPerLine")).toLongLong();
    const QByteArray pixels = fields.value(QStringLiteral("pixels")).toByteArray();
    if (width <= 0 || height <= 0 || width > kMaxWidth || height > kMaxHeight || bytesPerLine < qlonglong(width) * 4 ||
        pixels.size() != bytesPerLine * height)
        return {};
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull()) return {};
    for (int row = 0; row < height; ++row)
        std::memcpy(image.scanLine(row), pixels.constData() + row * bytesPerLine, size_t(width) * 4);
    return image;
}

}  // namespace tw::channels::pdf
