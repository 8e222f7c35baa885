// The PDF viewer on a generated PDF of the given number of pages: the time from making the page
// to its first page on screen, then the time to scroll to the last page, one screen at a time,
// and the peak of resident memory over the memory before the page was made.
#include "UI/pdf/pdf_viewer.h"
#include "headless_engine.h"
#include "model/general_documents_object.h"
#include "pdf/pdf_plugin.h"
#include "state/all_cells.h"
#include "utils/document_files.h"
#include "utils/platform_channels.h"

#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QScrollArea>
#include <QScrollBar>

#include <cstdio>

using namespace tw;

namespace {

// A4 pages of text lines and ruled boxes, as a certificate's pages are.
QByteArray generatedPdf(int pages) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setResolution(300);
    QPainter painter(&writer);
    QFont font = painter.font();
    font.setPointSize(10);
    painter.setFont(font);
    for (int page = 0; page < pages; ++page) {
        if (page > 0) writer.newPage();
        painter.drawText(QPointF(150, 200),
                         QStringLiteral("Certificado marítimo, página %1 de %2").arg(page + 1).arg(pages));
        for (int line = 0; line < 60; ++line)
            painter.drawText(
                QPointF(150, 320 + line * 50),
                QStringLiteral("%1. Linha de texto do documento com dados do navio e da tripulação").arg(line + 1));
        painter.drawRect(QRect(120, 3400, 2200, 80));
    }
    painter.end();
    return bytes;
}

double statusMegabytes(const QByteArray& field) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(field)) return line.mid(field.size()).trimmed().split(' ').front().toDouble() / 1024.0;
    return 0;
}

void settle(int ms) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const int pages = argc > 1 ? std::max(1, std::atoi(argv[1])) : 50;
    test::HeadlessEngine engine({TwPdfPluginRegisterWithRegistrar});
    platform::attach(engine.messenger());
    const QByteArray pdf = generatedPdf(pages);
    if (!document_files::writeAtomically(document_files::pdfPath(1), pdf).isEmpty()) return 1;
    state::Store store;
    auto document = std::make_shared<GeneralDocumentsObject>();
    document->docIdDownload = 1;
    document->docFile = QStringLiteral("certificado.pdf");
    store.set(cells::genericRefObject, document);
    settle(200);
    const double before = statusMegabytes("VmRSS:");

    QElapsedTimer timer;
    timer.start();
    documents::PdfViewer viewer(store);
    viewer.resize(412, 915);
    viewer.show();
    while (viewer.isLoading()) QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    viewer.grab();
    const double firstPage = double(timer.nsecsElapsed()) / 1e6;

    QScrollBar* bar = viewer.pageArea()->verticalScrollBar();
    timer.restart();
    int steps = 0;
    while (bar->value() < bar->maximum()) {
        bar->setValue(bar->value() + bar->pageStep());
        // Each step ends when the pages it brought into view are drawn.
        do QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        while (viewer.isDrawing());
        viewer.grab();
        ++steps;
    }
    viewer.grab();
    const double scrolled = double(timer.nsecsElapsed()) / 1e6;
    std::printf(
        "%4d pages (%lld KB): first page %.0f ms; scroll to the end in %d steps %.0f ms; peak memory +%.0f MB "
        "(aims: first page under 300 ms, memory under +80 MB)\n",
        pages, qlonglong(pdf.size() / 1024), firstPage, steps, scrolled, statusMegabytes("VmHWM:") - before);
    platform::attach(nullptr);
    return 0;
}
