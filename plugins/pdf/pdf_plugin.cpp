#include "pdf_plugin.h"

#include "plugin_host.h"
#include "tw_channels.h"
#include "tw_pdf_channel.h"

#include <QFileInfo>
#include <QImage>
#include <QPdfDocument>
#include <QThreadPool>

#include <cmath>
#include <map>

namespace {

namespace bounds = tw::channels::pdf;

// The documents the viewers hold open, each parsed once, and the thread that draws their pages.
// Lives on the UI thread; a page is drawn on the drawing thread, which holds its document until
// it is done and hands it back here, so that a document is always freed on the UI thread.
class OpenDocuments : public QObject {
public:
    OpenDocuments() {
        // The PDF library draws one page at a time whatever the threads: one keeps the requests in order.
        drawing_.setMaxThreadCount(1);
    }
    ~OpenDocuments() override { drawing_.waitForDone(); }

    void open(const tw::MethodCall& call, tw::MethodResult& result) {
        const QString path = tw::plugins::stringArgument(call, "path");
        if (path.isEmpty() || !QFileInfo(path).isFile())
            return result.error(QStringLiteral("not-found"), QStringLiteral("No file at %1").arg(path));
        auto document = std::make_shared<QPdfDocument>();
        if (document->load(path) != QPdfDocument::Error::None || document->pageCount() <= 0)
            return result.error(QStringLiteral("invalid-pdf"), QStringLiteral("Not a readable PDF: %1").arg(path));
        const int count = document->pageCount();
        if (count > bounds::kMaxPages)
            return result.error(QStringLiteral("too-many-pages"),
                                QStringLiteral("%1 pages, more than %2").arg(count).arg(bounds::kMaxPages));
        // Only the first page's size is read here: the others come by pageSizes, in batches.
        const QSizeF first = document->pagePointSize(0);
        if (!(first.width() > 0) || !(first.height() > 0))
            return result.error(QStringLiteral("invalid-pdf"), QStringLiteral("Page 0 has no size"));
        if (!(first.height() / first.width() <= bounds::kMaxPageWidths))
            return result.error(QStringLiteral("too-large"),
                                QStringLiteral("The first page is %1 widths tall, more than %2")
                                    .arg(first.height() / first.width(), 0, 'f', 0)
                                    .arg(bounds::kMaxPageWidths));
        const int id = nextId_++;
        documents_.emplace(id, std::move(document));
        result.success(QVariantMap{{QStringLiteral("document"), id},
                                   {QStringLiteral("pageCount"), count},
                                   {QStringLiteral("firstPage"), first}});
    }

    // The sizes of the pages from the given one, at most kSizesAtOnce of them, read on the
    // drawing thread in turn with the pages' drawing.
    void pageSizes(const tw::MethodCall& call, std::shared_ptr<tw::MethodResult> result) {
        bool fromGiven = false;
        const int from = call.argument(QStringLiteral("from")).toInt(&fromGiven);
        const auto found = documents_.find(call.argument(QStringLiteral("document")).toInt());
        if (found == documents_.end())
            return result->error(QStringLiteral("bad-document"), QStringLiteral("No such open document"));
        std::shared_ptr<QPdfDocument> document = found->second;
        if (!fromGiven || from < 0 || from >= document->pageCount())
            return result->error(QStringLiteral("bad-page"), QStringLiteral("No page %1").arg(from));
        drawing_.start([this, document = std::move(document), from, result]() mutable {
            const int to = std::min(document->pageCount(), from + bounds::kSizesAtOnce);
            QVariantList sizes;
            sizes.reserve(to - from);
            for (int page = from; page < to; ++page) {
                const QSizeF points = document->pagePointSize(page);
                if (!(points.width() > 0) || !(points.height() > 0)) {
                    sizes.clear();
                    result->error(QStringLiteral("invalid-pdf"), QStringLiteral("Page %1 has no size").arg(page));
                    break;
                }
                sizes.append(points);
            }
            if (!sizes.isEmpty()) result->success(sizes);
            handBack(std::move(document));
        });
    }

    void renderPage(const tw::MethodCall& call, std::shared_ptr<tw::MethodResult> result) {
        bool pageGiven = false;
        bool widthGiven = false;
        const int page = call.argument(QStringLiteral("page")).toInt(&pageGiven);
        const int width = call.argument(QStringLiteral("width")).toInt(&widthGiven);
        if (!widthGiven || width <= 0 || width > bounds::kMaxWidth)
            return result->error(QStringLiteral("bad-argument"),
                                 QStringLiteral("The width must be 1 to %1").arg(bounds::kMaxWidth));
        const auto found = documents_.find(call.argument(QStringLiteral("document")).toInt());
        if (found == documents_.end())
            return result->error(QStringLiteral("bad-document"), QStringLiteral("No such open document"));
        std::shared_ptr<QPdfDocument> document = found->second;
        if (!pageGiven || page < 0 || page >= document->pageCount())
            return result->error(QStringLiteral("bad-page"), QStringLiteral("No page %1").arg(page));
        const QSizeF points = document->pagePointSize(page);
        const double exactHeight = width * points.height() / points.width();
        if (!(exactHeight <= bounds::kMaxHeight) || qint64(width) * std::max(1.0, exactHeight) > bounds::kMaxPixels)
            return result->error(
                QStringLiteral("too-large"),
                QStringLiteral("Page %1 at width %2 would be taller than %3 pixels or larger than %4 pixels")
                    .arg(page)
                    .arg(width)
                    .arg(bounds::kMaxHeight)
                    .arg(bounds::kMaxPixels));
        const QSize size(width, std::max(1, int(std::lround(exactHeight))));
        drawing_.start([this, document = std::move(document), page, size, result]() mutable {
            const QImage image = document->render(page, size);
            if (image.isNull())
                result->error(QStringLiteral("invalid-pdf"), QStringLiteral("Page %1 could not be drawn").arg(page));
            else result->success(bounds::imageMessage(image));
            handBack(std::move(document));
        });
    }

    void close(const tw::MethodCall& call, tw::MethodResult& result) {
        documents_.erase(call.argument(QStringLiteral("document")).toInt());
        result.success();
    }

private:
    // From the drawing thread: the document's last holder may be this job, and it goes on the UI thread.
    void handBack(std::shared_ptr<QPdfDocument> document) {
        // The destructor waits for every job, so this object is still there.
        QMetaObject::invokeMethod(
            this, [held = std::move(document)] {}, Qt::QueuedConnection);
    }

    std::map<int, std::shared_ptr<QPdfDocument>> documents_;
    int nextId_ = 1;
    QThreadPool drawing_;
};

}  // namespace

void TwPdfPluginRegisterWithRegistrar(TwPluginRegistrarRef registrar) {
    auto documents = std::make_shared<OpenDocuments>();
    tw::plugins::serveChannel(registrar, tw::channels::kPdf,
                              [documents](const tw::MethodCall& call, std::shared_ptr<tw::MethodResult> result) {
                                  if (call.method == QLatin1String("open")) return documents->open(call, *result);
                                  if (call.method == QLatin1String("renderPage"))
                                      return documents->renderPage(call, std::move(result));
                                  if (call.method == QLatin1String("pageSizes"))
                                      return documents->pageSizes(call, std::move(result));
                                  if (call.method == QLatin1String("close")) return documents->close(call, *result);
                                  result->notImplemented();
                              });
}
