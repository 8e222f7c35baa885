// The PDF viewer as a screen-reader and keyboard user meets it, against the real PDF component:
// which pages are drawn and when, the busy indicator, a width change, and files past its bounds.
#include "UI/pdf/pdf_page.h"
#include "UI/pdf/pdf_viewer.h"
#include "accessible_finder.h"
#include "attached_engine.h"
#include "generated_pdf.h"
#include "l10n/app_localizations.h"
#include "model/general_documents_object.h"
#include "pdf/pdf_plugin.h"
#include "permissions/permissions_plugin.h"
#include "state/all_cells.h"
#include "toolkit/app_host.h"
#include "toolkit/navigator.h"
#include "tw_pdf_channel.h"
#include "ui_items/basics/icon_button.h"
#include "utils/document_files.h"

#include <QAccessible>
#include <QScrollArea>
#include <QScrollBar>
#include <QStandardPaths>
#include <QtTest>

using namespace tw;
using namespace tw::documents;
using test::findShownIn;

namespace {

constexpr qint64 kDocument = 4711;

QString loading() { return QStringLiteral("A carregar"); }

// The pages as assistive technology finds them, by their number (1-based), in one walk.
void collectPages(QAccessibleInterface* node, QMap<int, QAccessibleInterface*>& pages) {
    if (!node || node->state().invisible) return;
    const QString name = node->text(QAccessible::Name);
    if (name.startsWith(QStringLiteral("Página "))) pages.insert(name.mid(7).toInt(), node);
    for (int i = 0; i < node->childCount(); ++i) collectPages(node->child(i), pages);
}

QMap<int, QAccessibleInterface*> pagesOf(QWidget* viewer) {
    QMap<int, QAccessibleInterface*> pages;
    collectPages(QAccessible::queryAccessibleInterface(viewer), pages);
    return pages;
}

QAccessibleInterface* pageNamed(QWidget* viewer, int number) {
    return findShownIn(viewer, QStringLiteral("Página %1").arg(number));
}

// The pages whose place shows in the viewer's page area, as a sighted user sees them.
QList<int> pagesInView(PdfViewer& viewer) {
    QWidget* area = viewer.pageArea()->viewport();
    const QRect shown(area->mapToGlobal(QPoint(0, 0)), area->size());
    QList<int> numbers;
    const auto pages = pagesOf(&viewer);
    for (auto page = pages.begin(); page != pages.end(); ++page)
        if (page.value()->rect().intersects(shown)) numbers.append(page.key());
    return numbers;
}

// The pages assistive technology reads as drawn: no longer described as loading.
QList<int> pagesDrawn(PdfViewer& viewer) {
    QList<int> numbers;
    const auto pages = pagesOf(&viewer);
    for (auto page = pages.begin(); page != pages.end(); ++page)
        if (page.value()->text(QAccessible::Description).isEmpty()) numbers.append(page.key());
    return numbers;
}

bool settled(PdfViewer& viewer) {
    return QTest::qWaitFor([&] { return !viewer.isLoading() && !viewer.isDrawing(); }, 15000);
}

}  // namespace

class TestPdfViewer : public QObject {
    Q_OBJECT
    std::unique_ptr<test::AttachedEngine> engine_;
    state::Store store_;

    std::unique_ptr<PdfViewer> openViewer(const QByteArray& pdf, QSize size) {
        if (!document_files::writeAtomically(document_files::pdfPath(kDocument), pdf).isEmpty()) return nullptr;
        auto viewer = std::make_unique<PdfViewer>(store_);
        viewer->resize(size);
        viewer->show();
        return viewer;
    }

private Q_SLOTS:
    void initTestCase() {
        engine_ = test::attachEngine({TwPdfPluginRegisterWithRegistrar, TwPermissionsPluginRegisterWithRegistrar});
        auto document = std::make_shared<GeneralDocumentsObject>();
        document->docIdDownload = kDocument;
        document->docFile = QStringLiteral("Certificado.pdf");
        store_.set(cells::genericRefObject, document);
    }
    void init() { LanguageState::instance().setLocale(QLocale(QLocale::Portuguese)); }
    void cleanupTestCase() { engine_.reset(); }

    void drawsOnlyThePagesInViewAndTheNextOne() {
        auto viewer = openViewer(test::pagesSharingOneStream(500), {400, 720});
        QVERIFY(viewer);
        QVERIFY(settled(*viewer));
        QCOMPARE(viewer->pageCount(), 500);
        QList<int> expected = pagesInView(*viewer);
        QVERIFY(!expected.isEmpty() && expected.size() < 4);
        expected.append(expected.back() + 1);
        QCOMPARE(pagesDrawn(*viewer), expected);
        QCOMPARE(viewer->pageImagesAsked(), int(expected.size()));

        // Down the document by the keyboard: the pages it passes are drawn as they come into view,
        // and the images of those left behind are let go, but for a few.
        viewer->pageArea()->setFocus();
        for (int press = 0; press < 60; ++press) {
            QTest::keyClick(viewer->pageArea(), Qt::Key_PageDown);
            QVERIFY(settled(*viewer));
            for (int number : pagesInView(*viewer))
                QVERIFY2(pagesDrawn(*viewer).contains(number), qPrintable(QString::number(number)));
        }
        const int passed = pagesInView(*viewer).back();
        QVERIFY(passed > 40);
        QVERIFY2(viewer->pageImagesAsked() <= passed + 1, qPrintable(QString::number(viewer->pageImagesAsked())));
        QVERIFY2(pagesDrawn(*viewer).size() < passed / 2, qPrintable(QString::number(pagesDrawn(*viewer).size())));

        // The scroll bar moved to its end, as assistive technology sets a value.
        auto* bar = QAccessible::queryAccessibleInterface(viewer->pageArea()->verticalScrollBar());
        QVERIFY(bar && bar->valueInterface());
        bar->valueInterface()->setCurrentValue(bar->valueInterface()->maximumValue());
        QVERIFY(settled(*viewer));
        QVERIFY(pagesInView(*viewer).contains(500));
        QVERIFY(pagesDrawn(*viewer).contains(500));
        QVERIFY2(viewer->pageImagesAsked() < passed + 10, qPrintable(QString::number(viewer->pageImagesAsked())));
    }

    void showsABusyIndicatorUntilTheFirstPage() {
        auto viewer = openViewer(test::pagesSharingOneStream(3), {400, 720});
        QVERIFY(viewer);
        QVERIFY(findShownIn(viewer.get(), loading(), QAccessible::ProgressBar));
        QVERIFY(pagesDrawn(*viewer).isEmpty());
        QSignalSpy drawn(viewer.get(), &PdfViewer::pageDrawn);
        QVERIFY(drawn.wait(15000));
        QCOMPARE(drawn.front().front().toInt(), 0);
        QVERIFY(!viewer->isLoading());
        QVERIFY(!findShownIn(viewer.get(), loading(), QAccessible::ProgressBar));
        QVERIFY(pageNamed(viewer.get(), 1)->text(QAccessible::Description).isEmpty());
    }

    // The copy is a round floating button with the download symbol, at the bottom right of the
    // pages, whatever the window's size.
    void theCopyIsAFloatingDownloadButton() {
        QCOMPARE(document_files::writeAtomically(document_files::pdfPath(kDocument), test::pagesSharingOneStream(3)),
                 QString());
        // In the window's host, whose size scales the kit's sizes.
        ui::AppHost host;
        host.resize(400, 720);
        host.show();
        auto* viewer = new PdfViewer(store_);
        host.navigator()->push(viewer);
        QVERIFY(settled(*viewer));
        for (const QSize size : {QSize(400, 720), QSize(900, 1000)}) {
            host.resize(size);
            QVERIFY(settled(*viewer));
            auto* copy = test::findShownIn(viewer, QStringLiteral("Transferir"), QAccessible::Button);
            QVERIFY(copy);
            auto* button = qobject_cast<kit::IconButton*>(copy->object());
            QVERIFY(button && button->isEnabled());
            QCOMPARE(button->look().icon, kit::Icon::Download);
            QVERIFY(button->look().round);
            QCOMPARE(button->size(), button->sizeHint());
            QWidget* pages = viewer->pageArea();
            const QRect area(pages->mapToGlobal(QPoint(0, 0)), pages->size());
            QVERIFY(area.contains(copy->rect()));
            QVERIFY(copy->rect().center().x() > area.center().x() && copy->rect().center().y() > area.center().y());
        }
    }

    // Where the page has nothing drawn, the reader sees white paper, never what was there before.
    void pagesShowOnWhitePaper() {
        auto viewer = openViewer(test::pagesSharingOneStream(1), {400, 720});
        QVERIFY(viewer);
        QVERIFY(settled(*viewer));
        auto* page = static_cast<PdfPage*>(pageNamed(viewer.get(), 1)->object());
        QVERIFY(page->isDrawn());
        QPixmap shot(page->size());
        shot.fill(Qt::red);
        page->render(&shot, {}, {}, QWidget::DrawChildren);
        const QImage image = shot.toImage();
        // A corner is blank paper; the page's two lines cross at (270, 370) points from its bottom left.
        QCOMPARE(QColor(image.pixel(3, 3)), QColor(Qt::white));
        const QPoint crossing(image.width() * 270 / 595, image.height() * (842 - 370) / 842);
        bool inked = false;
        for (int dx = -2; dx <= 2; ++dx)
            for (int dy = -2; dy <= 2; ++dy)
                inked = inked || QColor(image.pixel(crossing + QPoint(dx, dy))) != QColor(Qt::white);
        QVERIFY(inked);
    }

    void aWidthChangeDrawsThePagesAgain() {
        auto viewer = openViewer(test::pagesSharingOneStream(3), {400, 720});
        QVERIFY(viewer);
        QVERIFY(settled(*viewer));
        const auto drawnWidth = [&] {
            return static_cast<PdfPage*>(pageNamed(viewer.get(), 1)->object())->drawnWidth();
        };
        const int narrow = pageNamed(viewer.get(), 1)->rect().width();
        QCOMPARE(drawnWidth(), qRound(narrow * viewer->devicePixelRatioF()));
        const int asked = viewer->pageImagesAsked();
        viewer->resize(700, 720);
        QVERIFY(QTest::qWaitFor([&] { return viewer->pageImagesAsked() > asked; }, 5000));
        QVERIFY(settled(*viewer));
        const int wide = pageNamed(viewer.get(), 1)->rect().width();
        QCOMPARE(wide, narrow + 300);
        QCOMPARE(drawnWidth(), qRound(wide * viewer->devicePixelRatioF()));
        // Taller pages: fewer of them in view, each drawn at the new width.
        for (int number : pagesInView(*viewer)) QVERIFY(pagesDrawn(*viewer).contains(number));
    }

    // The pages after the first take its size until theirs are read, then their own; the first
    // page stays in view.
    void pagesTakeTheirOwnSizeOnceRead() {
        std::vector<QSizeF> sizes(300, QSizeF(595, 1190));
        sizes.front() = QSizeF(595, 842);
        sizes.back() = QSizeF(842, 595);
        auto viewer = openViewer(test::pagesSharingOneStream(sizes), {400, 720});
        QVERIFY(viewer);
        QVERIFY(settled(*viewer));
        const auto tallness = [&](int number) {
            const QRect place = pageNamed(viewer.get(), number)->rect();
            return double(place.height()) / place.width();
        };
        QTRY_VERIFY_WITH_TIMEOUT(qAbs(tallness(300) - 595.0 / 842) < 0.01, 15000);
        QVERIFY(qAbs(tallness(1) - 842.0 / 595) < 0.01);
        for (int number : {2, 150, 299})
            QVERIFY2(qAbs(tallness(number) - 2) < 0.01, qPrintable(QString::number(number)));
        QVERIFY(settled(*viewer));
        QVERIFY(pagesInView(*viewer).contains(1));
        QVERIFY(pagesDrawn(*viewer).contains(1));
        // At the end, the last page is drawn at its own shape.
        auto* bar = QAccessible::queryAccessibleInterface(viewer->pageArea()->verticalScrollBar());
        bar->valueInterface()->setCurrentValue(bar->valueInterface()->maximumValue());
        QVERIFY(settled(*viewer));
        QVERIFY(pagesDrawn(*viewer).contains(300));
        auto* last = static_cast<PdfPage*>(pageNamed(viewer.get(), 300)->object());
        QCOMPARE(last->drawnWidth(), qRound(last->width() * viewer->devicePixelRatioF()));
    }

    void filesPastTheBoundsAreToldAndStillCopied_data() {
        QTest::addColumn<QByteArray>("pdf");
        QTest::addColumn<QLocale::Language>("language");
        QTest::addColumn<QString>("message");
        const QString tooMany = QStringLiteral(
            "Este PDF tem mais de 2000 páginas e não pode ser mostrado aqui. Pode guardar uma cópia com o botão Transferir.");
        QTest::newRow("one page past the bound")
            << test::pagesSharingOneStream(channels::pdf::kMaxPages + 1) << QLocale::Portuguese << tooMany;
        QTest::newRow("20,000 pages on one stream")
            << test::pagesSharingOneStream(20000) << QLocale::Portuguese << tooMany;
        QTest::newRow("in English") << test::pagesSharingOneStream(20000) << QLocale::English
                                    << QStringLiteral(
                                           "This PDF has more than 2000 pages and cannot be shown here. You can save a "
                                           "copy with the Download button.");
        const QString tooLarge = QStringLiteral(
            "As páginas deste PDF são demasiado grandes para serem mostradas aqui. Pode guardar uma cópia com o botão Transferir.");
        // Told once the pages' sizes are read, after the first page shows.
        QTest::newRow("2,000 pages, each 3 widths tall")
            << test::pagesSharingOneStream(channels::pdf::kMaxPages, QSizeF(595, 1785)) << QLocale::Portuguese
            << tooLarge;
        QTest::newRow("a page 14,400 widths tall")
            << test::pagesSharingOneStream(1, QSizeF(1, 14400)) << QLocale::Portuguese << tooLarge;
    }
    void filesPastTheBoundsAreToldAndStillCopied() {
        QFETCH(QByteArray, pdf);
        QFETCH(QLocale::Language, language);
        QFETCH(QString, message);
        LanguageState::instance().setLocale(QLocale(language));
        auto viewer = openViewer(pdf, {400, 720});
        QVERIFY(viewer);
        QTRY_VERIFY_WITH_TIMEOUT(!viewer->isLoading(), 15000);
        QTRY_VERIFY_WITH_TIMEOUT(findShownIn(viewer.get(), message), 15000);
        QCOMPARE(viewer->pageCount(), 0);
        QVERIFY(!findShownIn(viewer.get(), loading(), QAccessible::ProgressBar));
        // Nothing is lost: the file itself can still be saved.
        const QString downloads = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
        QDir(downloads).removeRecursively();
        QSignalSpy saved(viewer.get(), &PdfViewer::saved);
        QVERIFY(test::press(viewer.get(),
                            language == QLocale::English ? QStringLiteral("Download") : QStringLiteral("Transferir")));
        QVERIFY(saved.wait(10000));
        QFile copy(viewer->savedCopy());
        QVERIFY(copy.open(QIODevice::ReadOnly));
        QCOMPARE(copy.readAll(), pdf);
    }
};

QTEST_MAIN(TestPdfViewer)
#include "tst_pdf_viewer.moc"
