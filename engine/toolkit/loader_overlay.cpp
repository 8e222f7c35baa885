#include "toolkit/loader_overlay.h"

#include "toolkit/accessibility.h"

#include <QEvent>
#include <QPainter>

namespace tw::ui {

LoaderOverlay::LoaderOverlay(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleKind(this, AccessibleKind::Alert);
}

namespace {
// Hidden at once: deleted later, it would otherwise still show under its successor.
void retire(QWidget* content) {
    content->hide();
    content->deleteLater();
}
}  // namespace

void LoaderOverlay::showContent(QWidget* content) {
    if (content_ && content_ != content) retire(content_);
    content_ = content;
    if (content) {
        content->setParent(this);
        content->setGeometry(rect());
        content->show();
    }
    const bool wasShowing = isShowing();
    show();
    raise();
    setFocus(Qt::OtherFocusReason);
    announce(this);
    if (!wasShowing) Q_EMIT showingChanged(true);
}

void LoaderOverlay::hideContent() {
    if (content_) retire(content_);
    content_ = nullptr;
    if (!isShowing()) return;
    hide();
    Q_EMIT showingChanged(false);
}

void LoaderOverlay::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0x80, 0x80, 0x80, 102));
}

void LoaderOverlay::resizeEvent(QResizeEvent*) {
    if (content_) content_->setGeometry(rect());
}

bool LoaderOverlay::event(QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd: event->accept(); return true;
    default: return QWidget::event(event);
    }
}

}  // namespace tw::ui
