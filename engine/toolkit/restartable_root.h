// A root that can rebuild its whole content: restart() drops the content (with everything it
// owns, such as a state store) and builds a new one from the builder.
//
//   auto* root = new tw::ui::RestartableRoot([] { return new StoreScope(...); }, view);
//   tw::ui::RestartableRoot::restartFrom(anyWidgetInside);
#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>

namespace tw::ui {

class RestartableRoot : public QWidget {
    Q_OBJECT
public:
    using Builder = std::function<QWidget*()>;
    explicit RestartableRoot(Builder builder, QWidget* parent = nullptr);

    QWidget* content() const { return content_; }
    // The old content is hidden at once and deleted once control returns to the event loop, so a
    // restart may be asked for from inside the content.
    void restart();
    // Restarts the nearest root above context; false when there is none.
    static bool restartFrom(const QWidget* context);

Q_SIGNALS:
    void restarted();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void build();

    Builder builder_;
    QPointer<QWidget> content_;
};

}  // namespace tw::ui
