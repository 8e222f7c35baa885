// The QR code of a text, drawn by ZXing: black modules on a transparent ground with a quiet
// margin of 10 pixels, error correction level L.
#pragma once

#include <QImage>
#include <QString>

namespace tw::documents {

// The code as an image of size by size pixels; a null image when the text cannot be encoded.
QImage qrCodeImage(const QString& text, int size);

}  // namespace tw::documents
