#include "UI/pdf/pdf_viewer.h"

#include "UI/pdf/pdf_page.h"
#include "l10n/documents_texts.h"
#include "model/general_documents_object.h"
#include "state/all_cells.h"
#include "toolkit/popup.h"
#include "toolkit/snack_bar.h"
#include "tw_pdf_channel.h"
#include "ui_items/basics/icon_button.h"
#include "ui_items/look.h"
#include "utils/console.h"
#include "utils/detached.h"
#include "utils/document_files.h"
#include "utils/platform_channels.h"

#include <QCoro/QCoroFuture>
#include <QFile>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QStandardPaths>

#include <algorithm>
#include <cmath>
#include <utility>

namespace tw::documents {

namespace {

namespace bounds = channels::pdf;

// Past the pages in view, a few images are kept for scrolling back, within this much memory.
constexpr int kKeptPages = 8;
constexpr qsizetype kKeptImageBytes = 32 * 1024 * 1024;
// The column of all pages must stay within a widget's greatest height (16,777,215 pixels): at
// most kMaxPageWidths page widths, plus the gaps, at this width.
constexpr int kWidestPage = 4000;
constexpr double kGapUnits = 8;
constexpr double kSideUnits = 12;
constexpr double kFloatingButtonUnits = 56;

}  // namespace

PdfViewer::PdfViewer(state::Store& store, QWidget* parent) : QWidget(parent), store_(store) {
    const auto document = store.read(cells::genericRefObject);
    path_ = document_files::pdfPath(document ? document->docIdDownload : 0);
    docFile_ = document ? document->docFile : QString();
    setAutoFillBackground(true);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    bar_ = new QWidget(this);
    bar_->setAutoFillBackground(true);
    QPalette barPalette = bar_->palette();
    barPalette.setColor(QPalette::Window, style::primaryDarkBlue);
    bar_->setPalette(barPalette);
    bar_->setFixedHeight(kit::px(55));
    auto* barRow = new QHBoxLayout(bar_);
    back_ = new kit::IconButton({kit::Icon::ArrowBack, Qt::white, 24}, bar_);
    back_->setAccessibleName(kit::text(l10n::documents::kBack));
    connect(back_, &QAbstractButton::clicked, this, [this] { close(); });
    barRow->addWidget(back_);
    auto* title = new QLabel(kit::text(l10n::documents::kPdfTitle), bar_);
    title->setFont(kit::face(kit::kRegular, 24));
    title->setStyleSheet(QStringLiteral("color: white"));
    barRow->addWidget(title, 1);
    layout->addWidget(bar_);

    missing_ = new QLabel(this);
    missing_->setTextFormat(Qt::PlainText);
    missing_->setWordWrap(true);
    missing_->setAlignment(Qt::AlignCenter);
    missing_->setFont(kit::face(kit::kMedium, 20));
    missing_->setStyleSheet(QStringLiteral("color: %1").arg(style::neutral5.name()));
    missing_->setContentsMargins(kit::px(16), 0, kit::px(16), 0);
    missing_->hide();
    layout->addWidget(missing_, 1);
    scroll_ = new QScrollArea(this);
    scroll_->setFocusPolicy(Qt::StrongFocus);
    // A scroll bar that came and went would change the pages' width, and draw them all again.
    scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    column_ = new QWidget(scroll_);
    scroll_->setWidget(column_);
    scroll_->viewport()->installEventFilter(this);
    connect(scroll_->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { drawWanted(); });
    layout->addWidget(scroll_, 1);

    // Over the body: the busy indicator in its middle, the copy's button at its bottom right.
    busy_ = new QProgressBar(this);
    busy_->setRange(0, 0);
    busy_->setTextVisible(false);
    busy_->setAccessibleName(kit::text(l10n::documents::kLoading));
    download_ = new kit::IconButton(
        {kit::Icon::Download, Qt::white, 24, style::primaryDarkBlue, kFloatingButtonUnits, /*round=*/true}, this);
    download_->setAccessibleName(kit::text(l10n::documents::kDownload));
    download_->setEnabled(false);
    connect(download_, &QAbstractButton::clicked, this, [this] { detached(saveInStorage()); });
    detached(loadData());
}

PdfViewer::~PdfViewer() {
    if (document_ == 0) return;
    // Nobody waits for the answer: the component lets the document go whatever becomes of this page.
    const QVariantMap arguments{{QStringLiteral("document"), document_}};
    platform::channel(channels::kPdf).invokeMethod(QStringLiteral("close"), arguments);
}

QCoro::Task<> PdfViewer::loadData() {
    QPointer<PdfViewer> self(this);
    QFile file(path_);
    if (file.open(QIODevice::ReadOnly)) bytes_ = file.readAll();
    if (!document_files::looksLikePdf(bytes_)) {
        showMessage(kit::text(l10n::documents::kNoPdf), false);
        co_return;
    }
    QVariantMap opened;
    QString refusal;
    try {
        const QVariantMap arguments{{QStringLiteral("path"), path_}};
        auto answer = platform::channel(channels::kPdf).invokeMethod(QStringLiteral("open"), arguments);
        opened = (co_await answer).toMap();
    } catch (const PlatformException& error) {
        refusal = error.code();
    }
    const int document = opened.value(QStringLiteral("document")).toInt();
    if (!self) {
        if (document != 0)
            platform::channel(channels::kPdf)
                .invokeMethod(QStringLiteral("close"), QVariantMap{{QStringLiteral("document"), document}});
        co_return;
    }
    document_ = document;
    if (refusal == QLatin1String("too-many-pages")) {
        showMessage(kit::text(l10n::documents::kPdfTooManyPages).arg(bounds::kMaxPages), true);
        co_return;
    }
    if (refusal == QLatin1String("too-large")) {
        showMessage(kit::text(l10n::documents::kPdfTooLarge), true);
        co_return;
    }
    const int count = opened.value(QStringLiteral("pageCount")).toInt();
    const QSizeF first = opened.value(QStringLiteral("firstPage")).toSizeF();
    if (document_ == 0 || count <= 0 || count > bounds::kMaxPages || !(first.width() > 0) || !(first.height() > 0)) {
        showMessage(kit::text(l10n::documents::kNoPdf), false);
        co_return;
    }
    // The other pages take the first one's size until theirs are read.
    pointSizes_.assign(size_t(count), first);
    sizesKnown_ = 1;
    knownWidths_ = first.height() / first.width();
    // Made and laid out while the column is hidden: the pages then show together, with the
    // column, at about half the cost of showing thousands one by one.
    column_->hide();
    pages_.reserve(pointSizes_.size());
    for (size_t page = 0; page < pointSizes_.size(); ++page) {
        pages_.push_back(new PdfPage(int(page) + 1, column_));
        pages_.back()->show();
    }
    notShownAt_.assign(pages_.size(), 0);
    download_->setEnabled(true);
    layoutPages();
    column_->show();
    drawWanted();
    detached(readSizes());
}

QCoro::Task<> PdfViewer::readSizes() {
    QPointer<PdfViewer> self(this);
    while (sizesKnown_ < pageCount()) {
        QVariantList sizes;
        try {
            const QVariantMap arguments{{QStringLiteral("document"), document_}, {QStringLiteral("from"), sizesKnown_}};
            auto answer = platform::channel(channels::kPdf).invokeMethod(QStringLiteral("pageSizes"), arguments);
            sizes = (co_await answer).toList();
        } catch (const PlatformException&) {
            // Told as a batch without sizes.
        }
        if (!self || pages_.empty() || !takeSizes(sizes)) co_return;
    }
}

bool PdfViewer::takeSizes(const QVariantList& sizes) {
    const double estimated = estimatedWidths();
    bool moved = false;
    bool readable = !sizes.isEmpty() && sizesKnown_ + sizes.size() <= pageCount();
    for (qsizetype index = 0; readable && index < sizes.size(); ++index) {
        const QSizeF points = sizes[index].toSizeF();
        readable = points.width() > 0 && points.height() > 0;
        if (!readable) break;
        const double widths = points.height() / points.width();
        moved = moved || widths != estimated;
        pointSizes_[size_t(sizesKnown_++)] = points;
        knownWidths_ += widths;
    }
    if (!readable || !(knownWidths_ <= bounds::kMaxPageWidths)) {
        dropPages();
        if (readable) showMessage(kit::text(l10n::documents::kPdfTooLarge), true);
        else showMessage(kit::text(l10n::documents::kNoPdf), false);
        return false;
    }
    if (moved || (sizesKnown_ < pageCount() && estimatedWidths() != estimated)) {
        layoutPages(true);
        drawWanted();
    }
    return true;
}

double PdfViewer::estimatedWidths() const {
    const int unread = pageCount() - sizesKnown_;
    if (unread <= 0) return 0;
    const QSizeF& first = pointSizes_.front();
    // Never past the bound on the column's height, whatever the pages not yet read turn out to be.
    return std::min(first.height() / first.width(), (bounds::kMaxPageWidths - knownWidths_) / unread);
}

void PdfViewer::dropPages() {
    for (PdfPage* page : pages_) delete page;
    pages_.clear();
    pointSizes_.clear();
    tops_.clear();
    notShownAt_.clear();
    recent_.clear();
    sizesKnown_ = 0;
    knownWidths_ = 0;
}

void PdfViewer::showMessage(const QString& text, bool copyAllowed) {
    if (!copyAllowed) bytes_.clear();
    missing_->setText(text);
    missing_->show();
    scroll_->hide();
    download_->setEnabled(copyAllowed);
    endLoading();
}

void PdfViewer::endLoading() {
    if (!loading_) return;
    loading_ = false;
    busy_->hide();
    Q_EMIT loaded();
}

int PdfViewer::pageWidth() const {
    return std::clamp(scroll_->viewport()->width() - 2 * kit::px(kSideUnits), kit::px(320), kWidestPage);
}

int PdfViewer::pixelWidth() const {
    return std::min(bounds::kMaxWidth, int(std::lround(pageWidth() * devicePixelRatioF())));
}

void PdfViewer::layoutPages(bool sizesChanged) {
    if (pages_.empty()) return;
    const int width = pageWidth();
    if (width == laidOutWidth_ && !sizesChanged) return;
    // The page at the view's top stays there, at the same part of it.
    QScrollBar* bar = scroll_->verticalScrollBar();
    int anchor = 0;
    double anchorPart = 0;
    if (!tops_.empty()) {
        anchor = std::max(
            0, int(std::distance(tops_.begin(), std::upper_bound(tops_.begin(), tops_.end(), bar->value()))) - 1);
        anchorPart = double(bar->value() - tops_[size_t(anchor)]) / std::max(1, pages_[size_t(anchor)]->height());
    }
    laidOutWidth_ = width;
    const int gap = kit::px(kGapUnits);
    const int columnWidth = std::max(scroll_->viewport()->width(), width + 2 * kit::px(kSideUnits));
    const int left = (columnWidth - width) / 2;
    const double estimated = estimatedWidths();
    tops_.resize(pages_.size());
    int top = gap;
    for (size_t page = 0; page < pages_.size(); ++page) {
        const QSizeF& points = pointSizes_[page];
        const double widths = int(page) < sizesKnown_ ? points.height() / points.width() : estimated;
        const int height = std::max(1, int(std::lround(width * widths)));
        tops_[page] = top;
        pages_[page]->setGeometry(left, top, width, height);
        top += height + gap;
    }
    column_->resize(columnWidth, top);
    bar->setValue(tops_[size_t(anchor)] + int(std::lround(anchorPart * pages_[size_t(anchor)]->height())));
}

QList<int> PdfViewer::wantedPages() const {
    QList<int> wanted;
    if (tops_.empty()) return wanted;
    const int from = scroll_->verticalScrollBar()->value();
    const int to = from + scroll_->viewport()->height();
    // The last page whose top is above the view's top is the first one in view.
    auto first = std::upper_bound(tops_.begin(), tops_.end(), from);
    int page = int(std::distance(tops_.begin(), first)) - 1;
    page = std::max(page, 0);
    for (; page < int(pages_.size()) && tops_[size_t(page)] < to; ++page) wanted.append(page);
    if (page < int(pages_.size())) wanted.append(page);  // the next one, drawn before it shows
    return wanted;
}

void PdfViewer::drawWanted() {
    if (drawing_ || document_ == 0 || pages_.empty()) return;
    const int pixels = pixelWidth();
    const QList<int> wanted = wantedPages();
    for (int page : wanted) {
        recent_.removeOne(page);
        if (pages_[size_t(page)]->isDrawn()) recent_.prepend(page);
    }
    for (int page : wanted) {
        if (pages_[size_t(page)]->drawnWidth() == pixels || notShownAt_[size_t(page)] == pixels) continue;
        detached(drawPage(page, pixels));
        return;
    }
}

QCoro::Task<> PdfViewer::drawPage(int page, int pixels) {
    drawing_ = true;
    ++imagesAsked_;
    QPointer<PdfViewer> self(this);
    QImage image;
    try {
        const QVariantMap arguments{
            {QStringLiteral("document"), document_}, {QStringLiteral("page"), page}, {QStringLiteral("width"), pixels}};
        auto answer = platform::channel(channels::kPdf).invokeMethod(QStringLiteral("renderPage"), arguments);
        image = bounds::imageFromMessage(co_await answer);
    } catch (const PlatformException&) {
        // Told on the page itself, below.
    }
    if (!self) co_return;
    drawing_ = false;
    // The pages went while it was drawn: the file turned out past the bounds.
    if (size_t(page) >= pages_.size()) co_return;
    PdfPage* shown = pages_[size_t(page)];
    if (image.isNull()) {
        notShownAt_[size_t(page)] = pixels;
        shown->setNotShown();
    } else {
        shown->setImage(std::move(image));
        recent_.removeOne(page);
        recent_.prepend(page);
        keepFewImages(wantedPages());
        Q_EMIT pageDrawn(page);
    }
    endLoading();
    drawWanted();
}

void PdfViewer::keepFewImages(const QList<int>& wanted) {
    qsizetype keptBytes = 0;
    int keptPages = 0;
    QList<int> stillHeld;
    for (int page : std::as_const(recent_)) {
        PdfPage* held = pages_[size_t(page)];
        if (!wanted.contains(page)) {
            if (keptPages == kKeptPages || keptBytes + held->imageBytes() > kKeptImageBytes) {
                held->dropImage();
                continue;
            }
            ++keptPages;
            keptBytes += held->imageBytes();
        }
        stillHeld.append(page);
    }
    recent_ = stillHeld;
}

bool PdfViewer::eventFilter(QObject* watched, QEvent* event) {
    if (watched == scroll_->viewport() && event->type() == QEvent::Resize) {
        layoutPages();
        drawWanted();
    }
    return QWidget::eventFilter(watched, event);
}

void PdfViewer::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const QRect body = rect().adjusted(0, bar_->height(), 0, 0);
    // Scaled sizes follow the window: the overlays take theirs again on each resize.
    busy_->resize(kit::px(160), kit::px(8));
    busy_->move(body.center() - QPoint(busy_->width() / 2, busy_->height() / 2));
    download_->resize(download_->sizeHint());
    const int margin = kit::px(16);
    download_->move(body.right() - margin - download_->width(), body.bottom() - margin - download_->height());
    busy_->raise();
    download_->raise();
}

QCoro::Task<> PdfViewer::saveInStorage() {
    if (saving_ || bytes_.isEmpty()) co_return;
    saving_ = true;
    QPointer<PdfViewer> self(this);
    const bool granted = co_await platform::storageGranted();
    if (!self) co_return;
    saving_ = false;
    if (!granted) {
        ui::showSnackBar(this, kit::text(l10n::documents::kNoPermissions), ui::SnackKind::Failure);
        co_return;
    }
    const QString downloads = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    const QString target = document_files::freePath(downloads, document_files::cleanPdfName(docFile_));
    console::printLine(target);
    const QString error = document_files::writeAtomically(target, bytes_);
    if (!error.isEmpty()) {
        console::printLine(QStringLiteral("Download sem sucesso: ") + error);
        ui::showSnackBar(this, kit::text(l10n::documents::kDownloadFailed), ui::SnackKind::Failure);
        co_return;
    }
    savedCopy_ = target;
    ui::showSnackBar(this, kit::text(l10n::documents::kDownloadDone), ui::SnackKind::Success);
    Q_EMIT saved();
}

void PdfViewer::close() {
    if (auto* popup = ui::Popup::of(this)) popup->dismiss();
    else deleteLater();
}

}  // namespace tw::documents
