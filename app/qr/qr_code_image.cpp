#include "qr/qr_code_image.h"

#include <ZXing/BitMatrix.h>
#include <ZXing/MultiFormatWriter.h>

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

}  // namespace tw::documents
