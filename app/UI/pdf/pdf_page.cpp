#include "UI/pdf/pdf_page.h"

#include "l10n/documents_texts.h"
#include "ui_items/look.h"

#include <QPaintEvent>
#include <QPainter>

namespace tw::documents {

PdfPage::PdfPage(int number, QWidget* parent) : QWidget(parent) {
    setAccessibleName(kit::text(l10n::documents::kPage) + u' ' + QString::number(number));
    setAccessibleDescription(kit::text(l10n::documents::kLoading));
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PdfPage::setImage(QImage image) {
    image_ = std::move(image);
    setAccessibleDescription(QString());
    update();
}

void PdfPage::dropImage() {
    image_ = QImage();
    setAccessibleDescription(kit::text(l10n::documents::kLoading));
    update();
}

void PdfPage::setNotShown() {
    if (!isDrawn()) setAccessibleDescription(kit::text(l10n::documents::kPageNotShown));
}

void PdfPage::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    // The page's image is transparent where the page has nothing drawn: the paper is under it.
    painter.fillRect(event->rect(), Qt::white);
    if (image_.isNull()) return;
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(rect(), image_);
}

}  // namespace tw::documents
