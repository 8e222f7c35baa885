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
    if (image_.isNull()) {
        painter.fillRect(event->rect(), Qt::white);
        return;
    }
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(rect(), image_);
}

}  // namespace tw::documents
