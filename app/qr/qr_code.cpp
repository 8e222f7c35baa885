#include "qr/qr_code.h"

#include "UI/bottomNavigation/nav_bar.h"
#include "l10n/third_party_texts.h"
#include "state/global_cells.h"
#include "style/general_style.h"
#include "ui_items/look.h"
#include "utils/console.h"
#include "view_model/bottomNavigation/bottom_nav_model_imp.h"

#include "toolkit/navigator.h"
#include "toolkit/snack_bar.h"

#include <ZXing/ReadBarcode.h>

#include <QCamera>
#include <QElapsedTimer>
#include <QLabel>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QVBoxLayout>
#include <QVideoSink>

namespace tw::thirdparty {

namespace {

// Reading a code takes a few milliseconds; a camera gives thirty pictures a second.
constexpr qint64 kDecodeIntervalMs = 150;

std::optional<QString> readLuma(const uchar* bits, int width, int height, int rowStride, int pixelStride) {
    const ZXing::ImageView view(bits, width, height, ZXing::ImageFormat::Lum, rowStride, pixelStride);
    const ZXing::Result result = ZXing::ReadBarcode(view);
    if (!result.isValid()) return std::nullopt;
    return QString::fromStdWString(result.text());
}

// Where the brightness of each pixel lies in the frame's first plane: its offset and the step
// from one pixel to the next; none for the formats read through an image.
std::optional<std::pair<int, int>> lumaLayout(QVideoFrameFormat::PixelFormat format) {
    switch (format) {
    case QVideoFrameFormat::Format_Y8:
    case QVideoFrameFormat::Format_NV12:
    case QVideoFrameFormat::Format_NV21:
    case QVideoFrameFormat::Format_YUV420P:
    case QVideoFrameFormat::Format_YUV422P:
    case QVideoFrameFormat::Format_YV12:
    case QVideoFrameFormat::Format_IMC1:
    case QVideoFrameFormat::Format_IMC2:
    case QVideoFrameFormat::Format_IMC3:
    case QVideoFrameFormat::Format_IMC4: return std::pair{0, 1};
    case QVideoFrameFormat::Format_YUYV: return std::pair{0, 2};
    case QVideoFrameFormat::Format_UYVY: return std::pair{1, 2};
    default: return std::nullopt;
    }
}

}  // namespace

std::optional<QString> decodeQrFrame(const QVideoFrame& frame) {
    if (!frame.isValid()) return std::nullopt;
    try {
        if (const auto layout = lumaLayout(frame.pixelFormat())) {
            QVideoFrame mapped(frame);
            if (!mapped.map(QVideoFrame::ReadOnly)) return std::nullopt;
            auto text = readLuma(mapped.bits(0) + layout->first, mapped.width(), mapped.height(),
                                 mapped.bytesPerLine(0), layout->second);
            mapped.unmap();
            return text;
        }
        // A transparent ground reads as white, as a code printed on paper.
        const QImage picture = frame.toImage();
        if (picture.isNull()) return std::nullopt;
        QImage grey(picture.size(), QImage::Format_Grayscale8);
        grey.fill(Qt::white);
        QPainter(&grey).drawImage(0, 0, picture);
        return readLuma(grey.constBits(), grey.width(), grey.height(), int(grey.bytesPerLine()), 1);
    } catch (const std::exception& error) {
        console::printLine(QStringLiteral("QR code: ") + QString::fromUtf8(error.what()));
        return std::nullopt;
    }
}

CameraSource deviceCamera() {
    return [](QVideoSink* sink, QObject* owner, std::function<void()> failed) {
        const QList<QCameraDevice> cameras = QMediaDevices::videoInputs();
        if (cameras.isEmpty()) return false;
        QCameraDevice chosen = cameras.front();
        for (const QCameraDevice& camera : cameras)
            if (camera.position() == QCameraDevice::BackFace) chosen = camera;
        auto* camera = new QCamera(chosen, owner);
        auto* session = new QMediaCaptureSession(owner);
        session->setCamera(camera);
        session->setVideoSink(sink);
        QObject::connect(camera, &QCamera::errorOccurred, owner, [failed](QCamera::Error error, const QString& text) {
            if (error == QCamera::NoError) return;
            console::printLine(QStringLiteral("Camera error: ") + text);
            failed();
        });
        camera->start();
        return true;
    };
}

// The picture, cropped to fill the page, darkened around the square scan window.
class Viewfinder : public QWidget {
public:
    explicit Viewfinder(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_OpaquePaintEvent); }
    void setFrame(const QVideoFrame& frame) {
        frame_ = frame;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::black);
        const QImage picture = frame_.isValid() ? frame_.toImage() : QImage();
        if (!picture.isNull()) {
            const QSize filled = picture.size().scaled(size(), Qt::KeepAspectRatioByExpanding);
            const QRect target(QPoint((width() - filled.width()) / 2, (height() - filled.height()) / 2), filled);
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            painter.drawImage(target, picture);
        }
        const int side = int(width() * 0.6);
        const QRect window((width() - side) / 2, (height() - side) / 2, side, side);
        QPainterPath shade;
        shade.addRect(rect());
        QPainterPath hole;
        hole.addRoundedRect(window, 10, 10);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillPath(shade.subtracted(hole), QColor(0, 0, 0, 128));
        painter.setPen(QPen(style::primaryBlue, kit::px(10) / 2.0));
        painter.drawRoundedRect(window, 10, 10);
    }

private:
    QVideoFrame frame_;
};

QrCode::QrCode(state::Store& store, const CameraSource& camera, QWidget* parent)
    : QWidget(parent),
      store_(store),
      sink_(new QVideoSink(this)),
      viewfinder_(new Viewfinder(this)),
      message_(new QLabel(this)) {
    setObjectName(QStringLiteral("QrCode"));
    style::fillBackground(this, Qt::black);
    message_->setTextFormat(Qt::PlainText);
    message_->setWordWrap(true);
    message_->setAlignment(Qt::AlignCenter);
    message_->setFont(style::font(style::Face::Medium, 16));
    message_->setStyleSheet(QStringLiteral("color: white; background: black;"));
    message_->setContentsMargins(kit::px(24), 0, kit::px(24), 0);
    message_->hide();

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new NavBar(store, {}, this));
    column->addWidget(viewfinder_, 1);
    column->addWidget(message_, 1);

    connect(sink_, &QVideoSink::videoFrameChanged, this, &QrCode::onFrame);
    QPointer<QrCode> self = this;
    const bool connected = camera && camera(sink_, this, [self] {
                               if (self) self->showMessage(kit::text(l10n::thirdParty::kCameraFailed));
                           });
    if (!connected) showMessage(kit::text(l10n::thirdParty::kNoCamera));

    ui::setBackHandler(this, [&store] {
        console::printLine(QStringLiteral("Entrou"));
        BottomNavModelImp navigation;
        const int layer = store.read(cells::appLayer);
        if (layer > 0) {
            navigation.decrementAppLayer(store);
            console::printLine(QStringLiteral("App layer : ") + QString::number(layer));
        }
        navigation.setTitle(store, kit::text(l10n::thirdParty::kTitle));
        console::printLine(QStringLiteral("POP : Old nav bar title: ") + store.read(cells::oldNavbarTitle));
        console::printLine(QStringLiteral("POP : Current nav bar title: ") + store.read(cells::navbarTitle));
        return true;
    });
}

QString QrCode::message() const { return message_->isVisibleTo(this) ? message_->text() : QString(); }

void QrCode::showMessage(const QString& text) {
    message_->setText(text);
    message_->show();
    viewfinder_->hide();
}

void QrCode::onFrame(const QVideoFrame& frame) {
    if (handled_) return;
    viewfinder_->setFrame(frame);
    if (sinceDecode_.isValid() && sinceDecode_.elapsed() < kDecodeIntervalMs) return;
    sinceDecode_.start();
    const std::optional<QString> code = decodeQrFrame(frame);
    if (!code || code->trimmed().isEmpty()) return;
    handled_ = true;
    // Shown over the whole window, so that it stays once this page has closed.
    ui::showSnackBar(this, kit::text(l10n::thirdParty::kScanned), ui::SnackKind::Success);
    BottomNavModelImp navigation;
    if (store_.read(cells::appLayer) > 0) navigation.decrementAppLayer(store_);
    navigation.setTitle(store_, kit::text(l10n::thirdParty::kTitle));
    if (auto* navigator = ui::Navigator::of(this)) navigator->pop();
}

}  // namespace tw::thirdparty
