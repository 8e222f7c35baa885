#include "toolkit/restartable_root.h"

#include <QResizeEvent>

namespace tw::ui {

RestartableRoot::RestartableRoot(Builder builder, QWidget* parent) : QWidget(parent), builder_(std::move(builder)) {
    build();
}

void RestartableRoot::build() {
    content_ = builder_();
    content_->setParent(this);
    content_->setGeometry(rect());
    content_->show();
}

void RestartableRoot::restart() {
    if (content_) {
        content_->hide();
        content_->deleteLater();
    }
    build();
    Q_EMIT restarted();
}

bool RestartableRoot::restartFrom(const QWidget* context) {
    for (const QWidget* w = context; w; w = w->parentWidget()) {
        if (auto* root = qobject_cast<RestartableRoot*>(const_cast<QWidget*>(w))) {
            root->restart();
            return true;
        }
    }
    return false;
}

void RestartableRoot::resizeEvent(QResizeEvent* event) {
    if (content_) content_->setGeometry(QRect(QPoint(), event->size()));
}

}  // namespace tw::ui
