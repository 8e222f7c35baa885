// Bottom sheets and dialogs, drawn over the whole AppHost (over the tab bar too).
//
//   auto* sheet = tw::ui::showSheet(context, content, {.heightFraction = 0.8, .dismissible = true});
//   auto* dialog = tw::ui::showDialog(context, content, {.dismissible = false});
//   tw::ui::Popup::of(buttonInsideContent)->close();
//
// A sheet opens at a fraction of the host's height and can be dragged between a quarter of the
// height and the full height. Only a dismissible popup closes on a tap outside it (and a sheet
// on a drag down past half its opening height). The back action closes the top popup when
// closesOnBack is set. The content owns nothing of the popup; closing deletes both.
//
// What lies under the top popup is drawn from its backdrop (a picture of it taken by the AppHost),
// while the live layers are hidden from the keyboard and assistive technology.
#pragma once

#include <QPixmap>
#include <QPointer>
#include <QWidget>

namespace tw::ui {

struct SheetOptions {
    double heightFraction = 0.5;
    bool dismissible = false;
    bool closesOnBack = true;
};

struct DialogOptions {
    bool dismissible = true;
    bool closesOnBack = true;
};

class Popup : public QWidget {
    Q_OBJECT
public:
    enum class Kind { Sheet, Dialog };
    Popup(Kind kind, QWidget* content, bool dismissible, bool closesOnBack, double heightFraction, QWidget* host);

    Kind kind() const { return kind_; }
    bool dismissible() const { return dismissible_; }
    bool closesOnBack() const { return closesOnBack_; }
    QWidget* content() const { return content_; }
    // The panel that holds the content (the sheet's or the dialog's box).
    QWidget* panel() const { return panel_; }
    // Closes and deletes the popup.
    void dismiss();
    // The picture of what lies under the popup, drawn under its barrier (stretched to the popup
    // until a new one comes).
    void setBackdrop(const QPixmap& backdrop);

    // The popup a widget is drawn in, or null.
    static Popup* of(const QWidget* widget);

Q_SIGNALS:
    void closed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void layoutPanel();

    Kind kind_;
    bool dismissible_;
    bool closesOnBack_;
    double heightFraction_;
    QWidget* panel_;
    QPointer<QWidget> content_;
    QPixmap backdrop_;
    int sheetHeight_ = -1;  // while dragged or after a drag
    int dragStartY_ = -1;
    int dragStartHeight_ = 0;
    bool closing_ = false;
};

// Opens a popup over the host of context (a widget inside an AppHost). Null when there is none.
Popup* showSheet(QWidget* context, QWidget* content, const SheetOptions& options = {});
Popup* showDialog(QWidget* context, QWidget* content, const DialogOptions& options = {});

}  // namespace tw::ui
