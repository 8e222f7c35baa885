#include "UI/maritimeDocuments/qr_code_view.h"

#include "style/general_style.h"
#include "ui_items/services/qr_component.h"
#include "utils/detached.h"

#include <QPainter>
#include <QPainterPath>
#include <QPointer>

namespace tw::documents {

QrCodeView::QrCodeView(const QString& text, int size, QWidget* parent) : QWidget(parent), size_(size) {
    setFixedSize(size, size);
    setAccessibleDescription(text);
    if (const auto& draw = kit::qrComponent().codeImage) image_ = draw(text, size);
    else detached(drawOnceLoaded(text));
}

QCoro::Task<> QrCodeView::drawOnceLoaded(QString text) {
    QPointer<QrCodeView> self = this;
    const int size = size_;
    auto loading = kit::loadQrComponent();
    const bool loaded = co_await loading;
    if (!self || !loaded) co_return;
    self->image_ = kit::qrComponent().codeImage(text, size);
    self->update();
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
