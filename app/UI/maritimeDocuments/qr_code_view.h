// The QR code of a text, drawn by ZXing: black modules on a transparent ground with a quiet
// margin of 10 pixels, error correction level L. A text that cannot be encoded leaves the square
// empty.
#pragma once

#include <QImage>
#include <QWidget>

namespace tw::documents {

// The code as an image of size by size pixels; a null image when the text cannot be encoded.
QImage qrCodeImage(const QString& text, int size);

class QrCodeView : public QWidget {
    Q_OBJECT
public:
    QrCodeView(const QString& text, int size, QWidget* parent = nullptr);
    const QImage& image() const { return image_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage image_;
    int size_;
};

}  // namespace tw::documents
