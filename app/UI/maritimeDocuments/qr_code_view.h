// The QR code of a text in a white rounded square, drawn by the QR codes' component (which is
// loaded on first use: until then the square is empty). A text that cannot be encoded leaves the
// square empty.
#pragma once

#include <QCoro/QCoroTask>
#include <QImage>
#include <QWidget>

namespace tw::documents {

class QrCodeView : public QWidget {
    Q_OBJECT
public:
    QrCodeView(const QString& text, int size, QWidget* parent = nullptr);
    const QImage& image() const { return image_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QCoro::Task<> drawOnceLoaded(QString text);

    QImage image_;
    int size_;
};

}  // namespace tw::documents
