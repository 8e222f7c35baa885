#include "UI/maritimeDocuments/qr_code_view.h"

#include "style/general_style.h"

#include <ZXing/BitMatrix.h>
#include <ZXing/MultiFormatWriter.h>

#include <QPainter>
#include <QPainterPath>

namespace tw::documents {

QImage qrCodeImage(const QString& text, int size) {
    try {
        ZXing::MultiFormatWriter writer(ZXing::BarcodeFormat::QRCode);
        writer.setEncoding(ZXing::CharacterSet::UTF8).setEccLevel(0).setMargin(10);
        const ZXing::BitMatrix matrix = writer.encode(text.toStdString(), size, size);
        QImage image(matrix.width(), matrix.height(), QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        for (int y = 0; y < matrix.height(); ++y)
            for (int x = 0; x < matrix.width(); ++x)
                if (matrix.get(x, y)) image.setPixel(x, y, qRgba(0, 0, 0, 255));
        return image;
    } catch (...) {
        return {};
    }
}

QrCodeView::QrCodeView(const QString& text, int size, QWidget* parent)
    : QWidget(parent), image_(qrCodeImage(text, size)), size_(size) {
    setFixedSize(size, size);
    setAccessibleDescription(text);
}

QSize QrCodeView::sizeHint() const { return {size_, size_}; }

void QrCodeView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath frame;
    frame.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
    painter.setPen(QPen(style::neutral5, 1));
    painter.fillPath(frame, Qt::white);
    painter.drawPath(frame);
    if (!image_.isNull()) painter.drawImage(rect(), image_);
}

}  // namespace tw::documents
