#include "toolkit/popup.h"

#include "toolkit/accessibility.h"
#include "toolkit/app_host.h"

#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>

namespace tw::ui {

namespace {
// The barrier's tint, as dark as the usual modal barrier.
const QColor kBarrier(0, 0, 0, 138);
constexpr double kMinSheetFraction = 0.25;
constexpr int kDialogMargin = 24;
}  // namespace

Popup::Popup(Kind kind, QWidget* content, bool dismissible, bool closesOnBack, double heightFraction, QWidget* host)
    : QWidget(host),
      kind_(kind),
      dismissible_(dismissible),
      closesOnBack_(closesOnBack),
      heightFraction_(heightFraction),
      panel_(new QWidget(this)),
      content_(content) {
    panel_->setObjectName(kind == Kind::Sheet ? QStringLiteral("SheetPanel") : QStringLiteral("DialogPanel"));
    auto* layout = new QVBoxLayout(panel_);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(content);
    // A sheet is dragged by any part of it that does not take the press itself.
    if (kind == Kind::Sheet) panel_->installEventFilter(this);
    setAccessibleKind(panel_, AccessibleKind::Dialog);
}

Popup* Popup::of(const QWidget* widget) {
    for (const QWidget* w = widget; w; w = w->parentWidget())
        if (auto* popup = qobject_cast<Popup*>(const_cast<QWidget*>(w))) return popup;
    return nullptr;
}

void Popup::dismiss() {
    if (closing_) return;
    closing_ = true;
    hide();
    Q_EMIT closed();
    deleteLater();
}

void Popup::setBackdrop(const QPixmap& backdrop) {
    backdrop_ = backdrop;
    update();
}

void Popup::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (!backdrop_.isNull()) painter.drawPixmap(rect(), backdrop_);
    painter.fillRect(rect(), kBarrier);
}

void Popup::resizeEvent(QResizeEvent*) { layoutPanel(); }

void Popup::layoutPanel() {
    if (kind_ == Kind::Sheet) {
        const int height = sheetHeight_ >= 0 ? sheetHeight_ : int(this->height() * heightFraction_);
        panel_->setGeometry(0, this->height() - height, width(), height);
        return;
    }
    const QSize available = size() - QSize(2 * kDialogMargin, 2 * kDialogMargin);
    QSize wanted = panel_->sizeHint().boundedTo(available);
    if (panel_->hasHeightForWidth())
        wanted.setHeight(std::min(panel_->heightForWidth(wanted.width()), available.height()));
    panel_->setGeometry(QRect(QPoint((width() - wanted.width()) / 2, (height() - wanted.height()) / 2), wanted));
}

void Popup::mousePressEvent(QMouseEvent* event) {
    // A press that reaches the popup itself fell outside the panel.
    if (dismissible_ && !panel_->geometry().contains(event->position().toPoint())) dismiss();
    event->accept();
}

bool Popup::eventFilter(QObject* watched, QEvent* event) {
    if (watched != panel_) return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton) return false;
        dragStartY_ = int(mouse->globalPosition().y());
        dragStartHeight_ = panel_->height();
        return true;
    }
    case QEvent::MouseMove: {
        if (dragStartY_ < 0) return false;
        const int dy = int(static_cast<QMouseEvent*>(event)->globalPosition().y()) - dragStartY_;
        sheetHeight_ = std::clamp(dragStartHeight_ - dy, int(height() * kMinSheetFraction), height());
        layoutPanel();
        return true;
    }
    case QEvent::MouseButtonRelease: {
        if (dragStartY_ < 0) return false;
        dragStartY_ = -1;
        const int opening = int(height() * heightFraction_);
        if (dismissible_ && panel_->height() < opening / 2) {
            dismiss();
        } else if (panel_->height() < height() * kMinSheetFraction + 1) {
            sheetHeight_ = -1;  // a sheet that may not close springs back to its opening height
            layoutPanel();
        }
        return true;
    }
    default: return false;
    }
}

namespace {
Popup* open(QWidget* context, Popup::Kind kind, QWidget* content, bool dismissible, bool closesOnBack,
            double fraction) {
    AppHost* host = AppHost::of(context);
    if (!host) host = AppHost::current();
    if (!host) {
        delete content;
        return nullptr;
    }
    auto* popup = new Popup(kind, content, dismissible, closesOnBack, fraction, host);
    host->addPopup(popup);
    return popup;
}
}  // namespace

Popup* showSheet(QWidget* context, QWidget* content, const SheetOptions& options) {
    return open(context, Popup::Kind::Sheet, content, options.dismissible, options.closesOnBack,
                std::clamp(options.heightFraction, kMinSheetFraction, 1.0));
}

Popup* showDialog(QWidget* context, QWidget* content, const DialogOptions& options) {
    return open(context, Popup::Kind::Dialog, content, options.dismissible, options.closesOnBack, 0);
}

}  // namespace tw::ui
