#include "generated_pdf.h"
#include "pdf/pdf_plugin.h"
#include "plugin_test_engine.h"
#include "tw_channels.h"
#include "tw_pdf_channel.h"

#include <QElapsedTimer>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QtTest>

using tw::channels::kPdf;
namespace bounds = tw::channels::pdf;

class TestPdf : public QObject {
    Q_OBJECT

    QTemporaryDir folder_;
    QString document_;  // two A4 pages, the second one black
    QString garbage_;
    QString tall_;     // a page of 100 by 1,400 points, then one of 100 by 175
    QString sliver_;   // one page 1 point wide and 14,400 tall: 14,400 widths in all
    QString heavy_;    // one A4 page of many thin curves, slow to draw
    QString atBound_;  // as many pages as a document may have, one content stream for all
    QString pastBound_;
    QString hostile_;  // 20,000 pages sharing one content stream
    std::unique_ptr<tw::test::PluginEngine> engine_;

    QString write(const QString& name, const QByteArray& bytes) {
        const QString path = folder_.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) return {};
        return path;
    }
    QVariant call(const QString& method, const QVariantMap& arguments) {
        return tw::test::callNow(engine_->messenger(), kPdf, method, arguments);
    }
    int open(const QString& path) {
        return call(QStringLiteral("open"), {{QStringLiteral("path"), path}})
            .toMap()
            .value(QStringLiteral("document"))
            .toInt();
    }
    QVariantMap page(int document, int number, int width) const {
        return {
            {QStringLiteral("document"), document}, {QStringLiteral("page"), number}, {QStringLiteral("width"), width}};
    }
    QList<QSizeF> sizesFrom(int document, int from) {
        QList<QSizeF> sizes;
        const QVariantMap arguments{{QStringLiteral("document"), document}, {QStringLiteral("from"), from}};
        for (const QVariant& size : call(QStringLiteral("pageSizes"), arguments).toList()) sizes.append(size.toSizeF());
        return sizes;
    }
    QImage render(int document, int number, int width) {
        return bounds::imageFromMessage(call(QStringLiteral("renderPage"), page(document, number, width)));
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(folder_.isValid());
        document_ = folder_.filePath(QStringLiteral("certificado.pdf"));
        {
            QPdfWriter writer(document_);
            writer.setPageSize(QPageSize(QPageSize::A4));
            QPainter painter(&writer);
            painter.drawText(QPointF(100, 100), QStringLiteral("Página 1"));
            writer.newPage();
            painter.fillRect(QRect(QPoint(0, 0), painter.viewport().size()), Qt::black);
        }
        tall_ = folder_.filePath(QStringLiteral("tall.pdf"));
        {
            QPdfWriter writer(tall_);
            writer.setPageMargins(QMarginsF());
            writer.setPageSize(QPageSize(QSizeF(100, 1400), QPageSize::Point));
            QPainter painter(&writer);
            writer.setPageSize(QPageSize(QSizeF(100, 175), QPageSize::Point));
            writer.newPage();
        }
        heavy_ = folder_.filePath(QStringLiteral("heavy.pdf"));
        {
            QPdfWriter writer(heavy_);
            writer.setPageSize(QPageSize(QPageSize::A4));
            QPainter painter(&writer);
            painter.setRenderHint(QPainter::Antialiasing);
            const QRect area(QPoint(0, 0), painter.viewport().size());
            painter.setBrush(Qt::NoBrush);
            for (int curve = 0; curve < 300; ++curve) {
                QPainterPath path(QPointF(area.width() * (curve % 97) / 97.0, 0));
                path.cubicTo(area.width(), area.height() * (curve % 89) / 89.0, 0, area.height() / 2.0,
                             area.width() * (curve % 83) / 83.0, area.height());
                painter.setPen(QPen(QColor::fromHsv(curve % 360, 200, 200), 3));
                painter.drawPath(path);
            }
        }
        sliver_ = write(QStringLiteral("sliver.pdf"), tw::test::pagesSharingOneStream(1, QSizeF(1, 14400)));
        atBound_ = write(QStringLiteral("at-bound.pdf"), tw::test::pagesSharingOneStream(bounds::kMaxPages));
        pastBound_ = write(QStringLiteral("past-bound.pdf"), tw::test::pagesSharingOneStream(bounds::kMaxPages + 1));
        hostile_ = write(QStringLiteral("hostile.pdf"), tw::test::pagesSharingOneStream(20000));
        garbage_ = write(QStringLiteral("garbage.pdf"), "%PDF-1.4 this is not a document");
        for (const QString& path : {sliver_, atBound_, pastBound_, hostile_, garbage_}) QVERIFY(!path.isEmpty());
        engine_ = std::make_unique<tw::test::PluginEngine>(
            std::initializer_list<tw::test::Registration>{TwPdfPluginRegisterWithRegistrar});
    }
    void cleanupTestCase() { engine_.reset(); }

    // The opening tells the page count and the first page's size; the others come in batches.
    void opensOnceAndTellsEachPageSize() {
        const QVariantMap opened = call(QStringLiteral("open"), {{QStringLiteral("path"), tall_}}).toMap();
        const int document = opened.value(QStringLiteral("document")).toInt();
        QVERIFY(document != 0);
        QCOMPARE(opened.value(QStringLiteral("pageCount")).toInt(), 2);
        QCOMPARE(opened.value(QStringLiteral("firstPage")).toSizeF(), QSizeF(100, 1400));
        QCOMPARE(sizesFrom(document, 0), (QList<QSizeF>{QSizeF(100, 1400), QSizeF(100, 175)}));
        QCOMPARE(sizesFrom(document, 1), QList<QSizeF>{QSizeF(100, 175)});
        // Each opening is a document of its own.
        QVERIFY(open(tall_) != document);
    }

    void opensAsManyPagesAsTheBound() {
        const QVariantMap opened = call(QStringLiteral("open"), {{QStringLiteral("path"), atBound_}}).toMap();
        QCOMPARE(opened.value(QStringLiteral("pageCount")).toInt(), bounds::kMaxPages);
        const int document = opened.value(QStringLiteral("document")).toInt();
        int read = 0;
        while (read < bounds::kMaxPages) {
            const QList<QSizeF> batch = sizesFrom(document, read);
            QVERIFY(!batch.isEmpty() && batch.size() <= bounds::kSizesAtOnce);
            for (const QSizeF& size : batch) QCOMPARE(size, QSizeF(595, 842));
            read += int(batch.size());
        }
        QCOMPARE(read, bounds::kMaxPages);
    }

    void rendersAtTheWidthKeepingTheAspectRatio() {
        const QImage image = render(open(document_), 1, 300);
        QCOMPARE(image.width(), 300);
        QVERIFY2(qAbs(image.height() - 424) <= 1, qPrintable(QString::number(image.height())));  // 300 x A4's 1.414
        QCOMPARE(QColor(image.pixel(150, 212)), QColor(Qt::black));
    }

    void hostilePagesStayWithinTheBounds() {
        // The same document renders where its pages' images stay small.
        const int tall = open(tall_);
        QCOMPARE(render(tall, 0, 1000).size(), QSize(1000, 14000));
        QCOMPARE(render(tall, 1, 800).size(), QSize(800, 1400));
    }

    void aClosedDocumentIsGone() {
        const int document = open(document_);
        QVERIFY(!render(document, 0, 100).isNull());
        QVERIFY(call(QStringLiteral("close"), {{QStringLiteral("document"), document}}).isNull());
        QCOMPARE(tw::test::errorOf(engine_->messenger(), kPdf, QStringLiteral("renderPage"), page(document, 0, 100)),
                 QStringLiteral("bad-document"));
    }

    // While a slow page is drawn, the UI thread goes on with its events.
    void drawsOffTheUiThread() {
        const int document = open(heavy_);
        int ticks = 0;
        QTimer tick;
        tick.setInterval(5);
        connect(&tick, &QTimer::timeout, this, [&ticks] { ++ticks; });
        tick.start();
        QElapsedTimer drawing;
        drawing.start();
        const QImage image = render(document, 0, 2000);
        const qint64 elapsed = drawing.elapsed();
        tick.stop();
        QCOMPARE(image.width(), 2000);
        QVERIFY2(elapsed >= 100, qPrintable(QStringLiteral("the page took only %1 ms to draw").arg(elapsed)));
        QVERIFY2(ticks >= elapsed / 5 / 4, qPrintable(QStringLiteral("%1 ticks in %2 ms").arg(ticks).arg(elapsed)));
    }

    void errors_data() {
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("opened");  // the document whose id the call names, none when empty
        QTest::addColumn<QVariantMap>("arguments");
        QTest::addColumn<QString>("code");
        const auto path = [](const QString& value) { return QVariantMap{{QStringLiteral("path"), value}}; };
        const QString missing = QStringLiteral("/nonexistent/folder/doc.pdf");
        QTest::newRow("open, no file") << QStringLiteral("open") << QString() << path(missing)
                                       << QStringLiteral("not-found");
        QTest::newRow("open, no path") << QStringLiteral("open") << QString() << QVariantMap{}
                                       << QStringLiteral("not-found");
        QTest::newRow("open, a folder") << QStringLiteral("open") << QString() << path(QDir::tempPath())
                                        << QStringLiteral("not-found");
        QTest::newRow("open, not a pdf") << QStringLiteral("open") << QString() << path(garbage_)
                                         << QStringLiteral("invalid-pdf");
        QTest::newRow("open, one page past the bound")
            << QStringLiteral("open") << QString() << path(pastBound_) << QStringLiteral("too-many-pages");
        QTest::newRow("open, 20,000 pages on one stream")
            << QStringLiteral("open") << QString() << path(hostile_) << QStringLiteral("too-many-pages");
        QTest::newRow("open, one page 14,400 widths tall")
            << QStringLiteral("open") << QString() << path(sliver_) << QStringLiteral("too-large");
        const auto at = [](int number, int width) {
            return QVariantMap{{QStringLiteral("page"), number}, {QStringLiteral("width"), width}};
        };
        QTest::newRow("render, never opened")
            << QStringLiteral("renderPage") << QString() << at(0, 100) << QStringLiteral("bad-document");
        QTest::newRow("page past the end")
            << QStringLiteral("renderPage") << document_ << at(2, 100) << QStringLiteral("bad-page");
        QTest::newRow("negative page") << QStringLiteral("renderPage") << document_ << at(-1, 100)
                                       << QStringLiteral("bad-page");
        QTest::newRow("zero width") << QStringLiteral("renderPage") << document_ << at(0, 0)
                                    << QStringLiteral("bad-argument");
        QTest::newRow("huge width") << QStringLiteral("renderPage") << document_ << at(0, 100000)
                                    << QStringLiteral("bad-argument");
        QTest::newRow("sizes, never opened")
            << QStringLiteral("pageSizes") << QString() << QVariantMap{{QStringLiteral("from"), 0}}
            << QStringLiteral("bad-document");
        QTest::newRow("sizes, from past the end")
            << QStringLiteral("pageSizes") << document_ << QVariantMap{{QStringLiteral("from"), 2}}
            << QStringLiteral("bad-page");
        QTest::newRow("sizes, from before the start")
            << QStringLiteral("pageSizes") << document_ << QVariantMap{{QStringLiteral("from"), -1}}
            << QStringLiteral("bad-page");
        QTest::newRow("sizes, from no page")
            << QStringLiteral("pageSizes") << document_ << QVariantMap{} << QStringLiteral("bad-page");
        // 1,200 pixels wide, 16,800 tall.
        QTest::newRow("too tall") << QStringLiteral("renderPage") << tall_ << at(0, 1200)
                                  << QStringLiteral("too-large");
        // 8,000 by 14,000: under each side's bound, over the pixel bound.
        QTest::newRow("too many pixels") << QStringLiteral("renderPage") << tall_ << at(1, 8000)
                                         << QStringLiteral("too-large");
    }
    void errors() {
        QFETCH(QString, method);
        QFETCH(QString, opened);
        QFETCH(QVariantMap, arguments);
        QFETCH(QString, code);
        if (method != QLatin1String("open"))
            arguments.insert(QStringLiteral("document"), opened.isEmpty() ? 999999 : open(opened));
        QCOMPARE(tw::test::errorOf(engine_->messenger(), kPdf, method, arguments), code);
    }

    void readsOnlyWholeImages_data() {
        QTest::addColumn<QVariantMap>("message");
        QTest::newRow("nothing") << QVariantMap{};
        QTest::newRow("short of pixels") << QVariantMap{{QStringLiteral("width"), 2},
                                                        {QStringLiteral("height"), 2},
                                                        {QStringLiteral("bytesPerLine"), 8},
                                                        {QStringLiteral("pixels"), QByteArray(15, '\0')}};
        QTest::newRow("lines shorter than the width") << QVariantMap{{QStringLiteral("width"), 2},
                                                                     {QStringLiteral("height"), 2},
                                                                     {QStringLiteral("bytesPerLine"), 4},
                                                                     {QStringLiteral("pixels"), QByteArray(8, '\0')}};
        QTest::newRow("past the height bound")
            << QVariantMap{{QStringLiteral("width"), 1},
                           {QStringLiteral("height"), bounds::kMaxHeight + 1},
                           {QStringLiteral("bytesPerLine"), 4},
                           {QStringLiteral("pixels"), QByteArray(4 * (bounds::kMaxHeight + 1), '\0')}};
    }
    // A message that does not hold a whole image gives no image, never a read past its pixels.
    void readsOnlyWholeImages() {
        QFETCH(QVariantMap, message);
        QVERIFY(bounds::imageFromMessage(message).isNull());
    }
    void imagesCrossWhole() {
        const QImage drawn = render(open(document_), 0, 40);
        QVERIFY(!drawn.isNull());
        QCOMPARE(bounds::imageFromMessage(bounds::imageMessage(drawn)), drawn);
    }
};

QTEST_MAIN(TestPdf)
#include "tst_pdf.moc"
