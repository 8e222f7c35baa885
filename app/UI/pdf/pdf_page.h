// One page's place in the PDF viewer's column: a blank sheet until its image is drawn, then the
// image, stretched to the place while the place has a new width and its new image is on its way.
// Assistive technology reads it as "Página N", described as loading until its image is there.
#pragma once

#include <QImage>
#include <QWidget>

namespace tw::documents {

class PdfPage : public QWidget {
    Q_OBJECT
public:
    PdfPage(int number, QWidget* parent);

    void setImage(QImage image);
    // Gives the image's memory back; the page shows as loading until drawn again.
    void dropImage();
    // The page could not be drawn at this width; said instead of the loading description.
    void setNotShown();

    bool isDrawn() const { return !image_.isNull(); }
    // The width of the image held, in device pixels; 0 without one.
    int drawnWidth() const { return image_.width(); }
    qsizetype imageBytes() const { return image_.sizeInBytes(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage image_;
};

}  // namespace tw::documents
