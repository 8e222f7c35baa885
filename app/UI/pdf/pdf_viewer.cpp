#include "UI/pdf/pdf_viewer.h"

#include "l10n/documents_texts.h"
#include "model/general_documents_object.h"
#include "state/all_cells.h"
#include "toolkit/popup.h"
#include "toolkit/snack_bar.h"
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
#include <QScrollArea>
#include <QStandardPaths>

namespace tw::documents {

PdfViewer::PdfViewer(state::Store& store, QWidget* parent) : QWidget(parent), store_(store) {
    const auto document = store.read(cells::genericRefObject);
    path_ = document_files::pdfPath(document ? document->docIdDownload : 0);
    docFile_ = document ? document->docFile : QString();
    setAutoFillBackground(true);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* bar = new QWidget(this);
    bar->setAutoFillBackground(true);
    QPalette barPalette = bar->palette();
    barPalette.setColor(QPalette::Window, style::primaryDarkBlue);
    bar->setPalette(barPalette);
    bar->setFixedHeight(kit::px(55));
    auto* barRow = new QHBoxLayout(bar);
    back_ = new kit::IconButton({kit::Icon::ArrowBack, Qt::white, 24}, bar);
    back_->setAccessibleName(kit::text(l10n::documents::kBack));
    connect(back_, &QAbstractButton::clicked, this, [this] { close(); });
    barRow->addWidget(back_);
    auto* title = new QLabel(kit::text(l10n::documents::kPdfTitle), bar);
    title->setFont(kit::face(kit::kRegular, 24));
    title->setStyleSheet(QStringLiteral("color: white"));
    barRow->addWidget(title, 1);
    download_ = new kit::IconButton({kit::Icon::Document, Qt::white, 24, style::primaryDarkBlue, 48}, bar);
    download_->setAccessibleName(kit::text(l10n::documents::kDownload));
    download_->setEnabled(false);
    connect(download_, &QAbstractButton::clicked, this, [this] { detached(saveInStorage()); });
    barRow->addWidget(download_);
    layout->addWidget(bar);

    missing_ = new QLabel(kit::text(l10n::documents::kNoPdf), this);
    missing_->setTextFormat(Qt::PlainText);
    missing_->setAlignment(Qt::AlignCenter);
    missing_->setFont(kit::face(kit::kMedium, 20));
    missing_->setStyleSheet(QStringLiteral("color: %1").arg(style::neutral5.name()));
    missing_->hide();
    layout->addWidget(missing_, 1);
    scroll_ = new QScrollArea(this);
    scroll_->setWidgetResizable(true);
    auto* pagesWidget = new QWidget(scroll_);
    pages_ = new QVBoxLayout(pagesWidget);
    pages_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    scroll_->setWidget(pagesWidget);
    layout->addWidget(scroll_, 1);
    detached(loadData());
}

QCoro::Task<> PdfViewer::loadData() {
    QPointer<PdfViewer> self(this);
    QFile file(path_);
    if (file.open(QIODevice::ReadOnly)) bytes_ = file.readAll();
    int pages = 0;
    if (document_files::looksLikePdf(bytes_)) {
        try {
            const QVariantMap arguments{{QStringLiteral("path"), path_}};
            auto answer = platform::channel(channels::kPdf).invokeMethod(QStringLiteral("pageCount"), arguments);
            pages = (co_await answer).toInt();
        } catch (...) {
            pages = 0;
        }
    }
    if (!self) co_return;
    const int width = std::max(kit::px(320), scroll_->viewport()->width() - kit::px(24));
    for (int page = 0; page < pages; ++page) {
        QImage image;
        try {
            const QVariantMap arguments{{QStringLiteral("path"), path_}, {QStringLiteral("page"), page},
                                        {QStringLiteral("width"), width}};
            auto answer = platform::channel(channels::kPdf).invokeMethod(QStringLiteral("renderPage"), arguments);
            image = (co_await answer).value<QImage>();
        } catch (...) {
        }
        if (!self) co_return;
        auto* shown = new QLabel(scroll_->widget());
        shown->setPixmap(QPixmap::fromImage(image));
        shown->setAccessibleName(kit::text(l10n::documents::kPage) + u' ' + QString::number(page + 1));
        pages_->addWidget(shown);
    }
    pageCount_ = pages;
    loading_ = false;
    const bool readable = pages > 0;
    if (!readable) bytes_.clear();
    missing_->setVisible(!readable);
    scroll_->setVisible(readable);
    download_->setEnabled(readable);
    Q_EMIT loaded();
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
