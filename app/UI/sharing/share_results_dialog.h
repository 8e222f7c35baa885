// Dialog 5: what a PIN-confirmed share or revoke run did, one page per document: each recipient's
// NIF, the result text and a corner mark in the outcome's colour (green success, yellow a refusal
// that changes nothing, red a failure). Its close icon resets the sheet that started the run and
// closes the pages of the run down to the screen that opened that sheet.
#pragma once

#include "ui_items/dispatch/my_dialog.h"

#include <QPointer>
#include <QWidget>

class QVBoxLayout;

namespace tw::kit {
class IconButton;
}

namespace tw::sharing_ui {

// The kit's dialog of this number (kit::openDialog) is built here.
inline constexpr int kShareResultsDialog = 5;

// The corner mark: the right triangle below the box's rising diagonal, filled with shapeColor.
class LinePainter : public QWidget {
    Q_OBJECT
public:
    explicit LinePainter(const QColor& shapeColor, QWidget* parent = nullptr);
    QColor shapeColor() const { return shapeColor_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor shapeColor_;
};

class ShareResultsDialog : public QWidget {
    Q_OBJECT
public:
    // pinScreen: the Confirm PIN screen the dialog opened over.
    ShareResultsDialog(kit::MyDialogFields fields, QWidget* pinScreen, state::Store& store, QWidget* parent = nullptr);

    kit::IconButton* closeButton() const { return close_; }
    void close();

private:
    void rebuild();

    kit::MyDialogFields fields_;
    QPointer<QWidget> pinScreen_;
    state::Store& store_;
    kit::IconButton* close_ = nullptr;
    QWidget* page_ = nullptr;
    QVBoxLayout* column_ = nullptr;
    bool closed_ = false;
};

}  // namespace tw::sharing_ui
