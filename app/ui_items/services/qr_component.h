// The QR codes' component: the drawing of a code (ZXing) and the scanner (the camera through Qt
// Multimedia, read by ZXing). It is a library of its own that the program loads on first use, so
// that the first frame never waits for those libraries; once loaded it fills qrComponent().
#pragma once

#include "state/store.h"

#include <QCoro/QCoroTask>
#include <QImage>
#include <QString>

#include <functional>

class QObject;
class QVideoSink;
class QWidget;

namespace tw::kit {

// Connects a camera to the sink that the scanner shows and reads; the camera's objects belong to
// owner, and failed is called when the camera stops with an error. Gives false when there is no
// camera to connect.
using CameraSource = std::function<bool(QVideoSink* sink, QObject* owner, std::function<void()> failed)>;

struct QrComponent {
    // The code of text as an image of size by size pixels; a null image when it cannot be encoded.
    std::function<QImage(const QString& text, int size)> codeImage;
    // The scanner's page over camera, or over the computer's own camera when camera is empty.
    std::function<QWidget*(state::Store& store, const CameraSource& camera)> scanner;
};

// Empty until the component is loaded.
QrComponent& qrComponent();

// Has the program load the component, when it is not there yet; true once it is. A program that
// cannot load it answers so, and the console says why.
QCoro::Task<bool> loadQrComponent();

}  // namespace tw::kit
