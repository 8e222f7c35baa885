#include "pdf_plugin.h"

#include "plugin_host.h"
#include "tw_channels.h"

#include <QFileInfo>
#include <QImage>
#include <QPdfDocument>

#include <cmath>

namespace {

// Beyond these a page image costs hundreds of megabytes; no screen needs it. The height follows
// the page's own shape, so a hostile page (1 point wide, metres tall) is held by the same bounds.
constexpr int kMaxWidth = 8000;
constexpr int kMaxHeight = 16000;
constexpr qint64 kMaxPixels = 100'000'000;  // 400 MB at 4 bytes a pixel: an A4 page at the widest still fits

// Opens the document; false after answering the caller's error.
bool open(QPdfDocument& document, const QString& path, tw::MethodResult& result) {
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        result.error(QStringLiteral("not-found"), QStringLiteral("No file at %1").arg(path));
        return false;
    }
    if (document.load(path) != QPdfDocument::Error::None || document.pageCount() <= 0) {
        result.error(QStringLiteral("invalid-pdf"), QStringLiteral("Not a readable PDF: %1").arg(path));
        return false;
    }
    return true;
}

void renderPage(const tw::MethodCall& call, tw::MethodResult& result) {
    bool pageGiven = false;
    bool widthGiven = false;
    const int page = call.argument(QStringLiteral("page")).toInt(&pageGiven);
    const int width = call.argument(QStringLiteral("width")).toInt(&widthGiven);
    if (!widthGiven || width <= 0 || width > kMaxWidth)
        return result.error(QStringLiteral("bad-argument"), QStringLiteral("The width must be 1 to %1").arg(kMaxWidth));
    QPdfDocument document;
    if (!open(document, tw::plugins::stringArgument(call, "path"), result)) return;
    if (!pageGiven || page < 0 || page >= document.pageCount())
        return result.error(QStringLiteral("bad-page"), QStringLiteral("No page %1").arg(page));
    const QSizeF points = document.pagePointSize(page);
    if (points.isEmpty()) return result.error(QStringLiteral("invalid-pdf"), QStringLiteral("Page %1 has no size").arg(page));
    const double exactHeight = width * points.height() / points.width();
    if (!(exactHeight <= kMaxHeight) || qint64(width) * std::max(1.0, exactHeight) > kMaxPixels)
        return result.error(QStringLiteral("too-large"),
                            QStringLiteral("Page %1 at width %2 would be taller than %3 pixels or larger than %4 pixels")
                                .arg(page)
                                .arg(width)
                                .arg(kMaxHeight)
                                .arg(kMaxPixels));
    const int height = std::max(1, int(std::lround(exactHeight)));
    const QImage image = document.render(page, QSize(width, height));
    if (image.isNull()) return result.error(QStringLiteral("invalid-pdf"), QStringLiteral("Page %1 could not be drawn").arg(page));
    result.success(image);
}

}  // namespace

void TwPdfPluginRegisterWithRegistrar(TwPluginRegistrarRef registrar) {
    tw::plugins::serveChannel(registrar, tw::channels::kPdf,
                              [](const tw::MethodCall& call, std::shared_ptr<tw::MethodResult> result) {
                                  if (call.method == QLatin1String("pageCount")) {
                                      QPdfDocument document;
                                      if (open(document, tw::plugins::stringArgument(call, "path"), *result))
                                          result->success(document.pageCount());
                                      return;
                                  }
                                  if (call.method == QLatin1String("renderPage")) return renderPage(call, *result);
                                  result->notImplemented();
                              });
}
