// The QR scanner of the documents of other parties: the camera's picture with the scan window
// marked over it. Each page answers at most one code, then closes itself. The code's content is
// not used: no request of other parties' documents is made from it.
#pragma once

#include "state/store.h"
#include "ui_items/services/qr_component.h"

#include <QElapsedTimer>
#include <QImage>
#include <QVideoFrame>
#include <QWidget>

#include <optional>

class QLabel;
class QVideoSink;

namespace tw::thirdparty {

class Viewfinder;

// The text of the first code found in a camera picture.
std::optional<QString> decodeQrFrame(const QVideoFrame& frame);

using kit::CameraSource;
// The computer's camera: the back one when there is one, otherwise the first.
CameraSource deviceCamera();

class QrCode : public QWidget {
    Q_OBJECT
public:
    QrCode(state::Store& store, const CameraSource& camera, QWidget* parent = nullptr);

    // The pictures the scanner shows and reads.
    QVideoSink* videoSink() const { return sink_; }
    // What is shown instead of the picture when there is none ("no camera"), empty otherwise.
    QString message() const;

private:
    void onFrame(const QVideoFrame& frame);
    void showMessage(const QString& text);

    state::Store& store_;
    QVideoSink* sink_;
    Viewfinder* viewfinder_;
    QLabel* message_;
    QElapsedTimer sinceDecode_;
    bool handled_ = false;
};

}  // namespace tw::thirdparty
