#include "pdf/pdf_plugin.h"
#include "plugin_test_engine.h"
#include "tw_channels.h"

#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QtTest>

using tw::channels::kPdf;

class TestPdf : public QObject {
    Q_OBJECT

    QTemporaryDir folder_;
    QString document_;  // two A4 pages, the second one black
    QString garbage_;
    QString hostile_;  // a sliver one point wide and 14,400 tall, then a page of 100 by 175 points
    std::unique_ptr<tw::test::PluginEngine> engine_;

    QVariantMap page(int number, int width, const QString& path = {}) const {
        return {{QStringLiteral("path"), path.isEmpty() ? document_ : path},
                {QStringLiteral("page"), number},
                {QStringLiteral("width"), width}};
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
        hostile_ = folder_.filePath(QStringLiteral("hostile.pdf"));
        {
            QPdfWriter writer(hostile_);
            writer.setPageMargins(QMarginsF());
            writer.setPageSize(QPageSize(QSizeF(1, 14400), QPageSize::Point));
            QPainter painter(&writer);
            writer.setPageSize(QPageSize(QSizeF(100, 175), QPageSize::Point));
            writer.newPage();
        }
        garbage_ = folder_.filePath(QStringLiteral("garbage.pdf"));
        QFile file(garbage_);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("%PDF-1.4 this is not a document");
        file.close();
        engine_ = std::make_unique<tw::test::PluginEngine>(
            std::initializer_list<tw::test::Registration>{TwPdfPluginRegisterWithRegistrar});
    }
    void cleanupTestCase() { engine_.reset(); }

    void countsPages() {
        QCOMPARE(tw::test::callNow(engine_->messenger(), kPdf, QStringLiteral("pageCount"),
                                   QVariantMap{{QStringLiteral("path"), document_}})
                     .toInt(),
                 2);
    }

    void rendersAtTheWidthKeepingTheAspectRatio() {
        const QImage image =
            tw::test::callNow(engine_->messenger(), kPdf, QStringLiteral("renderPage"), page(1, 300)).value<QImage>();
        QCOMPARE(image.width(), 300);
        QVERIFY2(qAbs(image.height() - 424) <= 1, qPrintable(QString::number(image.height())));  // 300 x A4's 1.414
        QCOMPARE(QColor(image.pixel(150, 212)), QColor(Qt::black));
    }

    void hostilePagesStayWithinTheBounds() {
        // The same document renders where its pages' images stay small.
        const QImage sliver =
            tw::test::callNow(engine_->messenger(), kPdf, QStringLiteral("renderPage"), page(0, 1, hostile_)).value<QImage>();
        QCOMPARE(sliver.size(), QSize(1, 14400));
        const QImage wide =
            tw::test::callNow(engine_->messenger(), kPdf, QStringLiteral("renderPage"), page(1, 800, hostile_)).value<QImage>();
        QCOMPARE(wide.size(), QSize(800, 1400));
    }

    void errors_data() {
        QTest::addColumn<QString>("method");
        QTest::addColumn<QVariantMap>("arguments");
        QTest::addColumn<QString>("code");
        const QString missing = QStringLiteral("/nonexistent/folder/doc.pdf");
        QTest::newRow("count, no file") << QStringLiteral("pageCount") << QVariantMap{{QStringLiteral("path"), missing}}
                                        << QStringLiteral("not-found");
        QTest::newRow("count, no path") << QStringLiteral("pageCount") << QVariantMap{} << QStringLiteral("not-found");
        QTest::newRow("render, no file") << QStringLiteral("renderPage") << page(0, 100, missing) << QStringLiteral("not-found");
        QTest::newRow("render, a folder") << QStringLiteral("renderPage") << page(0, 100, QDir::tempPath())
                                          << QStringLiteral("not-found");
        QTest::newRow("page past the end") << QStringLiteral("renderPage") << page(2, 100) << QStringLiteral("bad-page");
        QTest::newRow("negative page") << QStringLiteral("renderPage") << page(-1, 100) << QStringLiteral("bad-page");
        QTest::newRow("zero width") << QStringLiteral("renderPage") << page(0, 0) << QStringLiteral("bad-argument");
        QTest::newRow("huge width") << QStringLiteral("renderPage") << page(0, 100000) << QStringLiteral("bad-argument");
        // 100 pixels wide, 1.44 million tall.
        QTest::newRow("sliver page") << QStringLiteral("renderPage") << page(0, 100, hostile_) << QStringLiteral("too-large");
        // 8,000 by 14,000: under each side's bound, over the pixel bound.
        QTest::newRow("too many pixels") << QStringLiteral("renderPage") << page(1, 8000, hostile_) << QStringLiteral("too-large");
    }
    void errors() {
        QFETCH(QString, method);
        QFETCH(QVariantMap, arguments);
        QFETCH(QString, code);
        QCOMPARE(tw::test::errorOf(engine_->messenger(), kPdf, method, arguments), code);
    }

    void notAPdf_data() {
        QTest::addColumn<QString>("method");
        QTest::newRow("pageCount") << QStringLiteral("pageCount");
        QTest::newRow("renderPage") << QStringLiteral("renderPage");
    }
    void notAPdf() {
        QFETCH(QString, method);
        QCOMPARE(tw::test::errorOf(engine_->messenger(), kPdf, method, page(0, 100, garbage_)), QStringLiteral("invalid-pdf"));
    }
};

QTEST_MAIN(TestPdf)
#include "tst_pdf.moc"
