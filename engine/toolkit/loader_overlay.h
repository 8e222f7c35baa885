// The loader overlay that an AppHost places over its whole interface. While it shows, a grey
// layer at 40 % opacity covers everything under the given content, every tap, key and pointer
// event is taken, and the back action is held back. Shown and hidden without animation.
//
//   tw::ui::AppHost::of(widget)->loader()->showContent(new MyOverlay(...));
//   ...->loader()->hideContent();
#pragma once

#include <QPointer>
#include <QWidget>

namespace tw::ui {

class LoaderOverlay : public QWidget {
    Q_OBJECT
public:
    explicit LoaderOverlay(QWidget* parent = nullptr);

    // Shows the overlay with the content (owned from then on) centred over the layer; replaces
    // the content of an overlay already shown.
    void showContent(QWidget* content);
    void hideContent();
    bool isShowing() const { return isVisible(); }
    QWidget* content() const { return content_; }

Q_SIGNALS:
    void showingChanged(bool showing);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;

private:
    QPointer<QWidget> content_;
};

}  // namespace tw::ui
