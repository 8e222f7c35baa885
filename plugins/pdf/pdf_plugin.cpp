#include "pdf_plugin.h"

#include "plugin_host.h"
#include "tw_channels.h"

#include <QFileInfo>
#include <QImage>
#include <QPdfDocument>

#include <cmath>

namespace {

// Beyond this a page image costs hundreds of megabytes; no screen needs it.
constexpr int kMaxWidth = 8000;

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
    const int height = std::max(1, int(std::lround(width * points.height() / points.width())));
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
